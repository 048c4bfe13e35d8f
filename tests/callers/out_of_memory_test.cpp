/*
 * Drives library calls through a failure of each of their allocations in turn and compares the
 * outcomes as text. A test hands failEachAllocation the call, the failures that it permits and a
 * step that releases what the call gave; failEachAllocation lets outcomeWhileFailing make the
 * damaged call and then repeats the call undamaged. The captured pointers and counts carry results
 * from the call to the release step, so that step has to leave them ready for another round. The
 * test of the deleting close runs its own loop, because a close uses up its document.
 */
#include <gmock/gmock.h>

#include <exception>
#include <optional>
#include <set>
#include <string>

#include "callers/call_table.h"
#include "callers/failing_allocations.h"
#include "dravo60/dravo60.h"
#include "kqdravo/kqdravo.h"
#include "testing/gearbox.h"
#include "testing/geometry.h"
#include "testing/markups.h"
#include "testing/module.h"

// A call is made again and again, each time with one more of its allocations failing, until it makes no more. Each
// time it must give its answer or one that its header promises for a failure, never a std::bad_alloc, and the state
// that it leaves must let the same call give its full answer again.

using namespace kqtest;

namespace {

// The sets of allowed outcomes are searched by value, so this must be spelled just as outcomeOf
// spells a raised host error.
const Outcome outOfMemory = "raises " + std::to_string(errorOutOfMemory);

/// What `call` did while its `failing`th allocation failed, or nothing when it made fewer allocations.
template <class Call>
std::optional<Outcome> outcomeWhileFailing(std::size_t failing, Call& call) {
    using Answer = decltype(call());
    // Stays empty when the call raises, and is read below only when no error was caught.
    std::optional<Answer> answer;
    std::exception_ptr error;
    bool reached = false;
    {
        // The inner block ends the failure before outcomeOf runs. Building the outcome's text
        // allocates too, and must neither meet the failure nor be counted as an allocation of the
        // call.
        const FailingAllocation failure{failing};
        try {
            answer = call();
        } catch (...) {
            // Only kept here and turned into an outcome later, since the failure is still in force
            // inside the handler.
            error = std::current_exception();
        }
        // A call may absorb the failure and still give its full answer. This flag alone tells that
        // from a call that never made so many allocations.
        reached = failure.failed();
    }
    const Outcome outcome = outcomeOf([&] {
        if (error) std::rethrow_exception(error);
        return *answer;
    });
    if (!reached) return std::nullopt;
    return outcome;
}

/// Fails each allocation of `call` in turn. Each outcome must be one of `allowed` or the full answer, and after each
/// the call must give its full answer again; `undo` follows every call. Answers the number of allocations.
template <class Call, class Undo>
std::size_t failEachAllocation(Call call, std::set<Outcome> allowed, Undo undo) {
    // The reference answer comes from an undamaged call. What the call allocates only on its very
    // first run is therefore not among the allocations that fail later.
    const Outcome full = outcomeOf(call);
    undo();
    allowed.insert(full);
    // The loop has no bound of its own. With three allocations, rounds 1 to 3 meet the failure,
    // round 4 does not, and the answer is 3. A call that allocated more on each run would never
    // end it.
    for (std::size_t failing = 1;; ++failing) {
        const std::optional<Outcome> outcome = outcomeWhileFailing(failing, call);
        // Comes before the return, because the last round succeeds and its result has to be
        // released as well.
        undo();
        if (!outcome) return failing - 1;
        EXPECT_TRUE(allowed.contains(*outcome)) << *outcome << " when allocation " << failing << " fails";
        EXPECT_EQ(outcomeOf(call), full) << "after allocation " << failing << " failed";
        undo();
    }
}

void nothing() {}

// Bases are built in the order written, so FreshHost is ready before ModuleTest and before the
// document loads, and is destroyed after both.
class OutOfMemory : protected FreshHost, public ModuleTest {
protected:
    OutOfMemory() : document{loadText(gearbox())} {}

    dravo60::Document* document;
};

TEST_F(OutOfMemory, ResolvingAnAttributeAnswersFalseWithoutRecords) {
    folder.write("gear.z_t", looseBodies);
    dravo_api::Object* representation = byId("gear-body");
    DRAVO_handle_record_s* records = nullptr;
    // No real count is negative, so a false answer that leaves the count untouched is noticed.
    int count = -1;
    const auto resolve = [&] {
        const bool resolved = DRAVO_object_resolve_attribute_for_handles(representation, "location", &records, &count);
        if (!resolved && (records || count != 0)) ADD_FAILURE() << "false with records";
        return resolved;
    };
    // The exchange leaves null behind. Otherwise a call that failed before writing its records
    // would have the old array freed a second time.
    const auto release = [&] { DRAVO_free_handle_array(count, std::exchange(records, nullptr)); };
    EXPECT_GT(failEachAllocation(resolve, {answersFalse}, release), 0u);
}

TEST_F(OutOfMemory, ResolvingAUriAnswersFalseOrRaisesAndTheNextCloseKeepsWhatItGave) {
    using Names = std::vector<std::string>;
    const std::string uri = folder.write("gear.z_t", looseBodies);
    DRAVO_handle_record_s record{};
    bool given = false;
    const auto resolve = [&] {
        // A call that raises never reaches the assignment below, so the flag must not keep the
        // value of the round before.
        given = false;
        return given = DRAVO_object_resolve_uri(uri.c_str(), &record);
    };
    const auto release = [&] {
        DRAVO_free_handle(&record);
        record = {};
        DRAVO_document_close(nullptr);
        // A body that cannot be told to be unnamed is kept.
        const Names left = liveKernelNames();
        if (given && left != Names{"Plate"} && left != Names{"Plate", "Foil", "Pins", "Pins"}) {
            ADD_FAILURE() << testing::PrintToString(left) << " left of what was given";
        }
        // Whatever is still alive goes, so that the names seen in the next round stem from that
        // round alone.
        const std::vector<int> bodies = KQR::Model::kernelEntities(kernel::bodyClass);
        WV_ENTITY_delete(static_cast<int>(bodies.size()), bodies.data());
    };
    EXPECT_GT(failEachAllocation(resolve, {answersFalse, outOfMemory}, release), 0u);
}

TEST_F(OutOfMemory, AComparisonAnswersFalseAndRaisesNothing) {
    dravo60::Document* copy = loadText(gearbox({{"GB-100/2", "GB-100/3"}}));
    DRAVO_compare_options_s options;
    options.useApplicationRefs = false;
    const auto compare = [&] { return DRAVO_compare_product_structure(document, copy, &options); };
    // Only false is allowed besides the full answer, so a raised host error fails the test too.
    // The comparison hands out nothing that needs a release.
    EXPECT_GT(failEachAllocation(compare, {answersFalse}, nothing), 0u);
}

TEST_F(OutOfMemory, ALoadRaisesAndTheNextLoadWorks) {
    const std::string file = folder.write("again.dravo", gearbox());
    dravo60::DocumentBase* loaded = nullptr;
    const auto load = [&] { return loaded = DRAVO_document_load_with_config(file.c_str(), nullptr, nullptr); };
    const auto close = [&] { DRAVO_document_close(std::exchange(loaded, nullptr)); };
    EXPECT_GT(failEachAllocation(load, {outOfMemory}, close), 0u);
}

TEST_F(OutOfMemory, KernelBodiesLoadOnALaterAsk) {
    folder.write("gear.z_t", looseBodies);
    auto* representation = byId<dravo60::Representation>("gear-body");
    const KQR::Dravo::ZJBodyInput input;
    std::size_t bodies = 0;
    const auto ask = [&] {
        KQR::Dravo::ZJBodyOutput output;
        const bool found = DRAVO_representation_zj_ask_bodies(representation, &input, &output);
        bodies = output.bodies.size();
        return found;
    };
    // Makes the next ask load again. If the bodies stayed, later rounds could pass over the very
    // allocations that are to fail.
    const auto deleteBodies = [&] { DRAVO_document_delete_bodies(document); };
    EXPECT_GT(failEachAllocation(ask, {outOfMemory}, deleteBodies), 0u);
    // The count stems from the last round, which met no failure, so it shows a complete load after
    // all the failed ones.
    EXPECT_EQ(bodies, 1u);
}

TEST_F(OutOfMemory, AFailedDeletingCloseLeavesEveryKernelPartAsItWas) {
    folder.write("gear.z_t", cartAssembly);
    // The names of the live bodies and assemblies, and how many entities of each class live.
    const auto kernelState = [] {
        // Names alone would miss entities without one, so the number of entities in each class
        // follows them.
        std::vector<std::string> state = liveKernelNames();
        for (const std::string& name : liveKernelNames(kernel::assemblyClass)) state.push_back(name);
        for (int entityClass = kernel::vertexClass; entityClass <= kernel::attributeDefinitionClass; ++entityClass) {
            state.push_back(std::to_string(KQR::Model::kernelEntities(entityClass).size()));
        }
        return state;
    };
    const auto open = [&] {
        dravo60::Document* opened = loadText(gearbox());
        const KQR::Dravo::ZJBodyInput input;
        KQR::Dravo::ZJBodyOutput output;
        DRAVO_representation_zj_ask_bodies(byId<dravo60::Representation>("gear-body"), &input, &output);
        return opened;
    };
    // The fixture's own document has to go first, or its parts could blur the state without any
    // document.
    close(document);
    const auto none = kernelState();
    dravo60::Document* first = open();
    const auto received = kernelState();
    ASSERT_THAT(received, testing::IsSupersetOf({"Frame", "Wheel", "Axle", "Cart"}));
    close(first);
    ASSERT_EQ(kernelState(), none);
    for (std::size_t failing = 1;; ++failing) {
        dravo60::Document* cart = open();
        const auto closeCart = [&] {
            close(cart);
            return true;
        };
        const std::optional<Outcome> outcome = outcomeWhileFailing(failing, closeCart);
        if (!outcome) break;
        // After a true answer the document is gone and must not be closed again. Only a failed
        // close leaves it to a second attempt.
        if (*outcome != answersTrue) {
            EXPECT_EQ(*outcome, outOfMemory) << "when allocation " << failing << " fails";
            // The close may fail after its deletion, but never in the middle of it.
            EXPECT_THAT(kernelState(), testing::AnyOf(received, none)) << "when allocation " << failing << " fails";
            EXPECT_EQ(outcomeOf(closeCart), answersTrue) << "closed again after allocation " << failing << " failed";
        }
        EXPECT_EQ(kernelState(), none) << "after allocation " << failing << " failed";
    }
}

TEST_F(OutOfMemory, QueriesRaiseTheHostError) {
    dravo_api::Object* part = byId("gearbox");
    KQR::Dravo::INameToAttributeValueMap* map = nullptr;
    const auto attributes = [&] { return DRAVO_object_get_attributes(part, &map); };
    const auto deleteMap = [&] { delete std::exchange(map, nullptr); };
    EXPECT_GT(failEachAllocation(attributes, {outOfMemory}, deleteMap), 0u);
}

TEST_F(OutOfMemory, AMarkupFileIsReadWholeOrNotAtAll) {
    const KQR::UString file{dataFile("markups.dravo").c_str()};
    std::optional<OwnedMarkups> markups;
    const auto parse = [&] {
        const int answer = DRAVO_parse_markup(&file, &*markups);
        if (answer != 0 && markups->groupCount != 0) ADD_FAILURE() << "a failure that fills the collection";
        return answer;
    };
    const auto renew = [&] { markups.emplace(); };
    // The first call dereferences the optional, so it needs a collection before failEachAllocation
    // starts.
    renew();
    EXPECT_GT(
        failEachAllocation(parse, {outOfMemory, "answers " + std::to_string(dravo_api::ErrorCodeOutOfMemory)}, renew),
        0u);
}

}  // namespace
