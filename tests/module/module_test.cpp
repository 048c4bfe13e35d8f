/*
 * Checks what starting the module registers, how translator libraries are loaded on demand for
 * each format, and what termination does. A test installs a library, asks isServed whether a tiny
 * document can be translated, and then examines the log. sdkLoads asks the SDK directly, without a
 * translator, to tell whether it is still running. Order matters throughout, since a library
 * loaded once stays loaded for the rest of that process.
 */
#include "dravo60/dravo60.h"
#include "dravo_api/Plugin.h"
#include "dravo_api/Sdk.h"
#include "kqhost/model.h"
#include "testing/child_process.h"
#include "testing/translator.h"

namespace {

using namespace kqtest;
using testing::Contains;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;
using testing::Not;

// Loaded libraries and a terminated SDK stay so for the life of the process, so each test runs in a fresh one.
class Module : public TranslatorTest {
protected:
    // False means that translating raised an error. A wrong author fails the test but still counts
    // as served.
    bool isServed(const char* format) {
        return raisedCode([&] { EXPECT_EQ(translate(format, "document Tiny")->GetAuthor(), "Tiny"); }) == 0;
    }

    static bool sdkLoads() {
        dravo_api::Array<dravo_api::Handle> handles;
        dravo_api::Load(dataFile("gearbox.dravo"), handles);
        return !handles.empty();
    }
};

TEST_F(Module, StartsOnce) {
    inFreshProcess([&] {
        DRAVO_init_module();
        // ElementsAre fixes number and order, so a token registered twice would fail.
        EXPECT_THAT(RDEBUG_ask_registered_tokens(),
                    ElementsAre("KQDRAVO_load", "KQDRAVO_output_xml", "KQDRAVO_cache", "KQDRAVO_assembly_features",
                                "KQDRAVO_timing", "KQDRAVO_attributes", "KQDRAVO_associations", "KQDRAVO_pmi"));
        EXPECT_EQ(dravo_api::ConfigurationRef::GetActiveConfiguration()->GetValue("adapters/DRAVO/references"),
                  "translate");
        EXPECT_TRUE(log.empty());
    });
}

TEST_F(Module, EachFormatLoadsItsLibraryAndAFailedLoadIsTriedAgain) {
    inFreshProcess([&] {
        const std::pair<const char*, const char*> cases[] = {
            {"QY", "dravoAdapterQY70"}, {"STEP", "dravoAdapterSTEP"}, {"3MF", "dravoAdapter3MF"},
            {"OBJ", "dravoAdapterOBJ"}, {"IFC", "dravoAdapterIFC"},   {"CATV5", "dravoAdapterCATV5"},
            {"QN", "dravoAdapterQN60"}, {"SW", "dravoAdapterSW70"},
        };
        for (const auto& [format, library] : cases) {
            // Asking before the library is installed makes the first load fail. The second request
            // succeeds only if that failure was not remembered.
            EXPECT_FALSE(isServed(format)) << format;
            install(library);
            EXPECT_TRUE(isServed(format)) << format;
        }
        EXPECT_THAT(log.text(), Not(HasSubstr("interface initialised")));
    });
}

TEST_F(Module, TheOldSWLibraryIsChosenByAVariableAndInitialisedOnce) {
    inFreshProcess([&] {
        install("dravoAdapterSW60");
        {
            const ScopedVariable old{"KQII_SW_60_ADAPTER", "1"};
            EXPECT_TRUE(isServed("SW"));
            EXPECT_TRUE(isServed("SW"));
        }
        // The variable is gone by now and only the old library was installed, so this is served by
        // the one already loaded.
        EXPECT_TRUE(isServed("SW"));
        // Comparing the whole log shows that three translations caused a single initialisation.
        EXPECT_EQ(log.text(), "SW interface initialised\n");
        EXPECT_THAT(log.notes(), IsEmpty());
    });
}

TEST_F(Module, HostPartsAreTranslatedOnlyInInteroperabilityMode) {
    inFreshProcess([&] {
        install("dravoAdapterVZ70");
        // The library is already installed, so only the mode can make the difference between the
        // two requests.
        EXPECT_FALSE(isServed("KQPrt"));
        KQR::Model::setInteropMode(true);
        EXPECT_TRUE(isServed("KQPrt"));
    });
}

TEST_F(Module, TheQNLibraryIsNotLoadedWhileItsFormatIsNotAllowed) {
    inFreshProcess([&] {
        install("dravoAdapterQN60");
        const ScopedVariable served{"KQ_TRANSLATOR_FORMAT", "QN"};
        const ScopedDebugToken tracing{"KQDRAVO_load"};
        dravo_api::Array<dravo_api::Handle> handles;
        // The format is named in the fragment of the URI, and the file itself is empty. The
        // library is installed, so a missing one cannot explain the refusal.
        dravo_api::ResolveURI(folder.write("a.qn", "") + "#DRAVO(QN-doc/node/eZJ-doc)", handles);
        EXPECT_THAT(log.text(), HasSubstr("Attempting to load the \"QN\" adapter.\n\tThe adapter was not loaded.\n"));
        EXPECT_EQ(dravo_api::PluginDescriptor::Find(dravo_api::PluginTypeAdapter, "QN"), nullptr);
    });
}

TEST_F(Module, AnUnknownFormatIsTraced) {
    inFreshProcess([&] {
        // The messages compared below are trace output, so the token has to be on before the
        // format is requested.
        const ScopedDebugToken tracing{"KQDRAVO_load"};
        EXPECT_FALSE(isServed("Clay"));
        EXPECT_THAT(log.text(),
                    HasSubstr("PluginDescriptorCallbackKQ::operator(): Attempting to load the \"Clay\" adapter.\n"
                              "\tThere is no adapter corresponding to this format.\n\tThe adapter was not loaded.\n"));
    });
}

TEST_F(Module, TerminationEndsTheSdkAndTellsOnlyTheQNTranslator) {
    inFreshProcess([&] {
        install("dravoAdapterSTEP");
        install("dravoAdapterQN60");
        // The SDK must be seen to load first, or its refusal after termination would prove
        // nothing.
        ASSERT_TRUE(isServed("STEP") && isServed("QN") && sdkLoads());
        SYS_terminate();
        // STEP was served as well, yet the log holds this one line and no other.
        EXPECT_EQ(log.text(), "QN translator terminated\n");
        EXPECT_FALSE(sdkLoads());
    });
}

TEST_F(Module, TerminationWithoutTranslatorsIsSilent) {
    inFreshProcess([&] {
        SYS_terminate();
        EXPECT_TRUE(log.empty());
    });
}

TEST_F(Module, TerminationGoesOnAfterAnErrorOfTheTranslator) {
    inFreshProcess([&] {
        install("dravoAdapterQN60");
        ASSERT_TRUE(isServed("QN"));
        const ScopedVariable failure{"KQ_TRANSLATOR_TERMINATION", "error"};
        SYS_terminate();
        // The error ends up in the notes instead of reaching the caller, and the SDK is still shut
        // down after it.
        EXPECT_THAT(log.notes(), Contains(HasSubstr("Still busy")));
        EXPECT_FALSE(sdkLoads());
    });
}

TEST_F(Module, TerminationPassesOnAFatalError) {
    inFreshProcess([&] {
        install("dravoAdapterQN60");
        ASSERT_TRUE(isServed("QN"));
        const ScopedVariable failure{"KQ_TRANSLATOR_TERMINATION", "fatal"};
        // Unlike the ordinary error, this one leaves SYS_terminate, so the caller sees its code.
        EXPECT_EQ(raisedCode(SYS_terminate), errorInternal);
    });
}

}  // namespace
