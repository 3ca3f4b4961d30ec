/*
 * Checks how log messages reach stderr and the two kinds of listeners, and how secrets are cut out
 * of text. Messages are logged from the main thread, from workers and from within a listener, and
 * the tests compare what each listener collected. Listeners and the stderr switch belong to the
 * static Log and outlive a test, so ScopedListener removes the former and each test that turns
 * stderr off turns it on again. The Redaction cases are independent of the log and compare plain
 * strings.
 */
#include "engine/Log.h"

#include <atomic>
#include <mutex>
#include <stdexcept>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "engine/Redaction.h"
#include "engine/Runtime.h"

namespace engine {
namespace {

// Removes its listener even when a test fails half-way.
class ScopedListener {
public:
    explicit ScopedListener(Log::ListenerId id) : id_(id) {}
    ~ScopedListener() { Log::RemoveListener(id_); }
    // A copy would hold the same id and remove the listener a second time.
    ScopedListener(const ScopedListener&) = delete;
    ScopedListener& operator=(const ScopedListener&) = delete;

private:
    Log::ListenerId id_;
};

TEST(Log, WritesComponentAndStepWithTheLevelToStderr) {
    ::testing::internal::CaptureStderr();
    Log::Warning("SocketConnection", "Reconnect attempt 2");
    const std::string out = ::testing::internal::GetCapturedStderr();
    EXPECT_EQ(out, "[warning] SocketConnection || Reconnect attempt 2\n");
}

TEST(Log, MainThreadListenersHearOnlyTheMainThread) {
    Runtime runtime;  // makes this the main thread
    Log::SetStderrEnabled(false);
    std::vector<std::string> texts;
    std::vector<std::string> everything;
    // Declared after the vectors it writes to, so it is destroyed first and no message can reach a
    // dead vector.
    ScopedListener mainOnly(Log::AddMainThreadListener([&](const LogMessage& m) { texts.push_back(m.text); }));
    ScopedListener all(Log::AddThreadedListener([&](const LogMessage& m) { everything.push_back(m.text); }));

    Log::Info("Main", "here");
    // Joining at once fixes the order of the two messages and ends the worker's access to the
    // vector before it is read.
    std::thread([] { Log::Info("Worker", "there"); }).join();
    // Lets a whole frame pass, so a worker message that was merely postponed to the main thread
    // would show up in texts as well.
    runtime.Step();
    Log::SetStderrEnabled(true);
    EXPECT_EQ(texts, std::vector<std::string>{"Main || here"});
    EXPECT_EQ(everything, (std::vector<std::string>{"Main || here", "Worker || there"}));
}

TEST(Log, AMessageLoggedByAListenerIsNotFedBackToListeners) {
    Log::SetStderrEnabled(false);
    int heard = 0;
    ScopedListener echo(Log::AddThreadedListener([&](const LogMessage&) {
        ++heard;
        // If this were delivered to listeners, the callback would call itself without end; the
        // count of 1 shows that it is not.
        Log::Info("Echo", "again");
    }));
    Log::Info("Source", "once");
    Log::SetStderrEnabled(true);
    EXPECT_EQ(heard, 1);
}

// A listener that throws (a log-file saver whose disk is full) must cost its
// own message only: neither the listener after it nor later messages go quiet.
TEST(Log, AThrowingListenerSilencesNeitherTheNextListenerNorLaterMessages) {
    using Add = Log::ListenerId (*)(Log::Listener);
    // Runs the same checks for both kinds of listener, each pass with its own Runtime and
    // listeners.
    for (const Add add : {&Log::AddThreadedListener, &Log::AddMainThreadListener}) {
        Runtime runtime;  // makes this the main thread
        Log::SetStderrEnabled(false);
        int thrown = 0;
        std::vector<std::string> heard;
        // Registered before the working listener, so the exception is thrown while that one still
        // waits for the message.
        ScopedListener failing(add([&](const LogMessage&) {
            ++thrown;
            throw std::runtime_error("disk full");
        }));
        ScopedListener working(add([&](const LogMessage& m) { heard.push_back(m.text); }));
        EXPECT_NO_THROW(Log::Info("Saver", "first"));
        EXPECT_NO_THROW(Log::Info("Saver", "second"));
        Log::SetStderrEnabled(true);
        EXPECT_EQ(thrown, 2);
        EXPECT_EQ(heard, (std::vector<std::string>{"Saver || first", "Saver || second"}));
    }
}

TEST(Log, ThreadedListenersHearEveryMessageFromManyThreadsAtOnce) {
    Log::SetStderrEnabled(false);
    constexpr int kThreads = 8;
    constexpr int kMessages = 200;
    // Number of threads inside the listener at this moment. fetch_add returns the value before the
    // addition, so anything but 0 means that another thread was already in.
    std::atomic<int> inside{0};
    std::atomic<bool> overlapped{false};
    int count = 0;  // guarded by the log's one-at-a-time delivery
    ScopedListener listener(Log::AddThreadedListener([&](const LogMessage& m) {
        if (inside.fetch_add(1) != 0)
            overlapped = true;
        if (m.level == LogLevel::Error)
            ++count;
        inside.fetch_sub(1);
    }));
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t) {
        threads.emplace_back([] {
            for (int i = 0; i < kMessages; ++i)
                Log::Error("Writer", "step " + std::to_string(i));
        });
    }
    // Joining makes the workers' writes visible here, which the plain int count needs before it is
    // read.
    for (std::thread& t : threads)
        t.join();
    Log::SetStderrEnabled(true);
    // 8 threads times 200 messages: 1600, with none lost or delivered twice.
    EXPECT_EQ(count, kThreads * kMessages);
    EXPECT_FALSE(overlapped);
}

struct RedactionCase {
    const char* text;
    const char* secret;
    const char* expected;
};

class Redaction : public ::testing::TestWithParam<RedactionCase> {};

TEST_P(Redaction, RemovesEveryOccurrenceOfTheSecret) {
    const RedactionCase c = GetParam();
    EXPECT_EQ(RedactSecret(c.text, c.secret), c.expected);
}

// Each match becomes three asterisks whatever its length, so two adjacent matches give six.
// Matches do not overlap: "aaaa" holds "aa" twice, not three times. An empty secret changes
// nothing. In the escape cases the raw strings keep their backslashes, and one escape, or a
// surrogate pair of two, has to match the UTF-8 bytes of the character it stands for.
INSTANTIATE_TEST_SUITE_P(
    Cases, Redaction,
    ::testing::Values(RedactionCase{R"({"token":"abc123","u":1})", "abc123", R"({"token":"***","u":1})"},
                      RedactionCase{"abc abcabc", "abc", "*** ******"},
                      RedactionCase{"nothing here", "abc", "nothing here"}, RedactionCase{"aaaa", "aa", "******"},
                      RedactionCase{"keep all", "", "keep all"},
                      // A JSON writer may escape any character of the secret.
                      RedactionCase{R"({"t":"ab\/c"})", "ab/c", R"({"t":"***"})"},
                      RedactionCase{R"({"t":"\u0061b\u002Fc\u002f"})", "ab/c/", R"({"t":"***"})"},
                      RedactionCase{R"(x\u00e9t\u00C9 y)", "\xC3\xA9t\xC3\x89", R"(x*** y)"},
                      RedactionCase{R"(\ud83d\uDE00!)", "\xF0\x9F\x98\x80!", "***"},
                      RedactionCase{R"("a\"b\\c" a"b\c)", R"(a"b\c)", R"("***" ***)"},
                      RedactionCase{R"(\b\f\n\r\t)", "\b\f\n\r\t", "***"},
                      // Near misses stay: another code point, a cut escape, a lone surrogate.
                      RedactionCase{R"(\u0062c \u006 \ud83d)", "ac", R"(\u0062c \u006 \ud83d)"},
                      RedactionCase{R"(\ud83d\ude01)", "\xF0\x9F\x98\x80", R"(\ud83d\ude01)"},
                      // A stray byte of a secret that is not UTF-8 is matched as itself only.
                      RedactionCase{"k\xFFk", "\xFF", "k***k"}));

}  // namespace
}  // namespace engine
