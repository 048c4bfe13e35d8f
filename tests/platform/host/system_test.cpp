/*
 * Exercises the host's text, log, error, environment, file, stream, clock and lifecycle functions.
 * Log tests put a LogCapture in place before they call anything and then compare what each channel
 * received; file tests work in a TemporaryFolder, and variables are set through ScopedVariable.
 * The file functions answer 0 for success and a negative number for failure. The test that lowers
 * the file size limit does so in a child process, to keep the limit away from the other tests.
 */
#include <gmock/gmock.h>

#include <optional>

#include "kqhost/clock.h"
#include "kqhost/lifecycle.h"
#include "kqhost/memory_stream.h"
#include "kqhost/messages.h"
#include "kqhost/stream.h"
#include "testing/child_process.h"
#include "testing/log_capture.h"
#include "testing/raised.h"
#include "testing/scoped_settings.h"
#include "testing/temporary_folder.h"

namespace {

using namespace kqtest;
using testing::ElementsAre;
using testing::HasSubstr;

// Turns a conversion with a success flag and an out parameter into an optional, so that one
// comparison checks both. A refused text gives nullopt, whatever was left in the value.
template <class Number>
std::optional<Number> read(bool (*convert)(const char*, Number*), const char* text) {
    Number value{};
    return convert(text, &value) ? std::optional{value} : std::nullopt;
}

TEST(HostText, NumbersAreReadWholeOrNotAtAll) {
    // An empty optional means that the conversion must refuse the text. 2147483648 is one more
    // than a 32-bit int can hold, so it is refused as an integer but read as a real; 1e999 lies
    // beyond the range of double and must not turn into infinity.
    const struct {
        const char* text;
        std::optional<int> integer;
        std::optional<double> real;
    } cases[] = {
        {"7", 7, 7.0},    {"+7", 7, 7.0},    {"-7", -7, -7.0},
        {"2.5", {}, 2.5}, {"1e3", {}, 1e3},  {"2147483648", {}, 2147483648.0},
        {"+-7", {}, {}},  {" 7", {}, {}},    {"7 ", {}, {}},
        {"2,5", {}, {}},  {"nan", {}, {}},   {"1e999", {}, {}},
        {"", {}, {}},     {nullptr, {}, {}},
    };
    for (const auto& [text, integer, real] : cases) {
        EXPECT_EQ(read(STR_to_int, text), integer) << text;
        EXPECT_EQ(read(STR_to_double, text), real) << text;
    }
}

TEST(HostText, MalformedUtf8IsFlaggedAndKept) {
    const std::pair<const char*, bool> cases[] = {
        {"Zahnrad \xC3\xA4 \xE2\x82\xAC \xF0\x9F\x94\xA9", false},
        {"\xE4", true},
        {"\x80\x80", true},
        {"\xC0\xAF", true},
        {"\xE2\x82", true},
        {"\xE2\x28\xA1", true},
        {"\xED\xA0\x80", true},
        {"\xF4\x90\x80\x80", true},
    };
    for (const auto& [bytes, malformed] : cases) {
        // The flag starts as the opposite of what is expected, so the check also fails when the
        // function leaves it untouched.
        bool failed = !malformed;
        TEXT_s* text = TEXT_create_string_quiet(bytes, &failed);
        EXPECT_EQ(failed, malformed) << bytes;
        EXPECT_STREQ(TEXT_ask_utf8(text), bytes);
        TEXT_free(text);
    }
}

TEST(HostText, ComparesSplitsAndFormats) {
    EXPECT_EQ(STR_compare_i("KQPrt", "kqprt"), 0);
    EXPECT_LT(STR_compare_i("ZJ", "zjbody"), 0);
    EXPECT_GT(STR_compare_i("a", nullptr), 0);
    // Each character of the argument separates on its own, and the empty pieces at the ends and
    // between neighbouring commas are dropped.
    EXPECT_THAT(KQR::UString{",a,,b;c,"}.split(",;"), ElementsAre("a", "b", "c"));
    // The result has 5,001 characters, so formatting into a small buffer of fixed size would cut
    // it.
    const std::string longText(5000, 'x');
    EXPECT_EQ(KQR::UString::format("%s%d", longText.c_str(), 4).utf8_view(), longText + "4");
}

TEST(HostLog, ChannelsAreKeptApartAndAClosedListingShowsNothing) {
    const LogCapture log;
    ERROR_assertion_failed("a%d", 1);
    ERROR_note("n%d", 2);
    ERROR_lprintf("l%d", 3);
    // No listing is open yet, so this line is dropped. The later "100%" must arrive as it stands,
    // which it would not if the text were used as a printf format.
    base_ListWin_AddLine("lost");
    BASE_LISTWIN_open_device();
    base_ListWin_AddLine("100%");
    BASE_LISTWIN_close_device();
    EXPECT_THAT(log.assertions(), ElementsAre("a1"));
    EXPECT_THAT(log.notes(), ElementsAre("n2"));
    EXPECT_THAT(log.lines(), ElementsAre("l3"));
    EXPECT_THAT(log.listing(), ElementsAre("100%"));
}

TEST(HostError, ConversionKeepsHostErrorsAndClassifiesOthers) {
    using KQR::Error::Severe;
    // A host error keeps its code and text through Convert. Standard exceptions get a code by
    // their type: bad_alloc becomes errorOutOfMemory, and range_error becomes errorInternal.
    const auto fatal = Severe::Convert(raisedBy([] { ERROR_severe(68, "author %d", 3); }));
    EXPECT_EQ(fatal.askCode(), 68);
    EXPECT_STREQ(fatal.what(), "author 3");
    EXPECT_TRUE(fatal.ShouldRethrow());
    EXPECT_FALSE(raisedBy([] { ERROR_exception(errorFileNotFound); }).ShouldRethrow());
    EXPECT_EQ(Severe::Convert(std::bad_alloc{}).askCode(), errorOutOfMemory);
    EXPECT_EQ(Severe::Convert(std::range_error{"range"}).askCode(), errorInternal);
}

TEST(HostError, CodesOfALibraryAreDecodedWhileItIsRegistered) {
    constexpr KQR::System::L10N::Message messages[] = {{12345, "Gear missing"}};
    {
        // The messages hold for the lifetime of the registrant: within this block 12345 has its
        // text, after it the generic "Error 12345" returns.
        const KQR::System::L10N::LibraryRegistrant registrant{"libgears", messages};
        EXPECT_EQ(raisedText([] { ERROR_exception(12345); }), "Gear missing");
    }
    EXPECT_EQ(ERROR_decode(12345), "Error 12345");
}

TEST(HostEnvironment, AVariableCanBeSetWithoutBeingEnabled) {
    const KQR::System::EnvironmentVariable variable{"KQII_TEST_SWITCH"};
    // Null stands for a variable that is not set at all, while "0" and "Off" are set and still
    // count as not enabled.
    const std::pair<const char*, bool> cases[] = {{nullptr, false}, {"0", false}, {"Off", false}, {"1", true}};
    for (const auto& [value, enabled] : cases) {
        const ScopedVariable setting{"KQII_TEST_SWITCH", value};
        EXPECT_EQ(variable.IsSet(), value != nullptr);
        EXPECT_EQ(variable.IsEnabled(), enabled) << value;
    }
}

TEST(HostEnvironment, KitsLieInTheBaseDirectory) {
    const TemporaryFolder base;
    // Writing a file below kqii makes that folder exist. Nothing creates "other", so its lookup
    // comes back empty.
    base.write("kqii/font", "");
    const ScopedVariable setting{"KQII_BASE_DIR", base.path()};
    EXPECT_EQ(KQR::System::SearchServices::LocateKitDirectory("kqii").utf8_view(), base.path("kqii"));
    EXPECT_TRUE(KQR::System::SearchServices::LocateKitDirectory("other").empty());
}

TEST(HostFiles, NothingOverwritesAnExistingFile) {
    const TemporaryFolder folder;
    // The literal is in two pieces because a hex escape takes in every hex digit that follows, and
    // the d and e of "der" are such digits.
    const std::string path = folder.path(
        "r\xC3\xA4"
        "der.cgm");
    std::FILE* file = nullptr;
    ASSERT_EQ(CFI_open_file(path, &file), 0);
    EXPECT_EQ(KQR::System::SYSS_fprintf(file, "%d teeth", 12), 0);
    EXPECT_EQ(CFI_close_file(file), 0);

    // An existing path is refused both for opening and as the target of a copy, and the text
    // written first must still be there.
    EXPECT_LT(CFI_open_file(path, &file), 0);
    EXPECT_LT(CFI_copy_file(folder.write("other", "x"), path), 0);
    EXPECT_EQ(readFile(path), "12 teeth");

    EXPECT_EQ(CFI_delete_file(path), 0);
    EXPECT_LT(CFI_delete_file(path), 0);
}

#ifndef _WIN32
TEST(HostFiles, WhatWouldPassTheSizeLimitIsNotWrittenAndAFailedCopyLeavesNoFile) {
    const TemporaryFolder folder;
    const std::string large = folder.write("large", std::string(5000, 'l'));
    const std::string small = folder.write("small", "0123456789");
    const auto writeUnderALimit = [&] {
        limitFileSize(1000);
        EXPECT_EQ(CFI_copy_file(large, folder.path("large copy")), -EFBIG);
        EXPECT_EQ(CFI_copy_file(small, folder.path("small copy")), 0);
        std::FILE* file = nullptr;
        ASSERT_EQ(CFI_open_file(folder.path("written"), &file), 0);
        // These 600 bytes fit under the limit of 1,000, but 600 more would end at 1,200. The
        // second write must be refused as a whole: the file is later expected to hold 600 bytes,
        // not the 1,000 that would fit.
        const std::string bytes(600, 'w');
        EXPECT_EQ(fm1203(file, bytes.size(), bytes.data()), 0);
        EXPECT_EQ(KQR::System::SYSS_fprintf(file, "%0600d", 0), -EFBIG);
        EXPECT_EQ(CFI_close_file(file), 0);
    };
    EXPECT_EQ(inChildProcess(writeUnderALimit), "exited 0");
    EXPECT_THAT(folder.files(), ElementsAre("large", "small", "small copy", "written"));
    EXPECT_EQ(folder.read("small copy"), "0123456789");
    EXPECT_EQ(folder.read("written").size(), 600u);
}
#endif

TEST(HostFiles, NamesLoseWhatCouldMoveThem) {
    EXPECT_EQ(CFI_replace_invalid_characters("../a\\b:c*\n\xC3\xA4.prt"), ".._a_b_c__\xC3\xA4.prt");
}

TEST(HostStreams, AFileStreamCountsDownAndRefusesAFolder) {
    const TemporaryFolder folder;
    EXPECT_EQ(KQR::System::CFI::OpenFileStream(folder.path().c_str()), nullptr);
    auto* stream = KQR::System::CFI::OpenFileStream(folder.write("five", "12345").c_str());
    ASSERT_NE(stream, nullptr);
    char buffer[3];
    // Five bytes read in threes give 3 with 2 left, then a short read of 2, and then 0 at the end.
    for (const auto& [count, left] : {std::pair{3, 2}, {2, 0}, {0, 0}}) {
        EXPECT_EQ(stream->Read(buffer, 3), count);
        EXPECT_EQ(stream->Available(), left);
    }
    stream->Release();
}

TEST(HostStreams, AMemoryStreamIsFoundByItsKeyOnlyWhileOpen) {
    CSTREAM_s* stream = CSTREAM_create_memory_stream();
    // Copied into a string of its own, the key can still be looked up after the stream is closed.
    const std::string key = CSTREAM_ask_key(stream);
    CSTREAM_write(stream, "abcd", 4);
    // Writing from position 3 replaces the d and lengthens the stream by one, so "abcd" becomes
    // "abcXY" and a read of seven bytes gets five.
    CSTREAM_seek(stream, 3);
    CSTREAM_write(stream, "XY", 2);
    CSTREAM_seek(stream, 0);

    char buffer[8] = {};
    ASSERT_EQ(CSTREAM_find_by_key(key), stream);
    EXPECT_EQ(CSTREAM_read(stream, buffer, 7), 5u);
    EXPECT_STREQ(buffer, "abcXY");
    CSTREAM_seek(stream, 99);
    EXPECT_EQ(CSTREAM_read(stream, buffer, 1), 0u);

    CSTREAM_close(stream);
    EXPECT_EQ(CSTREAM_find_by_key(key), nullptr);
    EXPECT_EQ(CSTREAM_find_by_key("stream:deadbeef"), nullptr);
}

TEST(HostClock, FormatsAsXmlDoes) {
    std::tm time{};
    // tm_year counts from 1900 and tm_mon from 0, so 131 and 6 stand for July 2031.
    time.tm_year = 131, time.tm_mon = 6, time.tm_mday = 4, time.tm_hour = 9, time.tm_min = 5;
    EXPECT_EQ(CLOCK_format_date_time(time, ClockFormat::Date), "2031-07-04");
    EXPECT_EQ(CLOCK_format_date_time(time, ClockFormat::Time), "09:05:00");
}

TEST(HostLifecycle, TerminationFunctionsRunOnceLatestFirst) {
    const LogCapture log;
    SYS_register_termination_fn([] { ERROR_lprintf("first"); });
    SYS_register_termination_fn([] { ERROR_lprintf("second"); });
    SYS_terminate();
    // The second call must find nothing left to run, or the log would show the lines again.
    SYS_terminate();
    EXPECT_THAT(log.lines(), ElementsAre("second", "first"));
}

TEST(HostLifecycle, AMissingLibraryIsNoted) {
    const LogCapture log;
    EXPECT_EQ(LDR_load_image("noSuchLibrary"), nullptr);
    EXPECT_THAT(log.notes(), ElementsAre(HasSubstr("noSuchLibrary")));
}

}  // namespace
