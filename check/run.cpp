#include "check/run.h"

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <new>
#include <optional>
#include <sstream>
#include <string>
#include <thread>
#include <utility>

#include "check/batch_totals.h"
#include "check/check_file.h"
#include "check/folder_walk.h"
#include "check/html_from.h"
#include "check/html_output.h"
#include "check/job_window.h"
#include "check/json_output.h"
#include "check/messages.h"
#include "check/options.h"
#include "check/progress.h"
#include "check/text_output.h"
#include "check/text_pattern.h"
#include "check/wildcards.h"
#include "pagelens_version.h"
#include "policy/policy_file.h"
#include "policy/profiles.h"
#include "platform/file.h"
#include "platform/folder.h"
#include "platform/list_input.h"
#include "platform/report_file.h"
#include "platform/report_stream.h"
#include "platform/stop_signals.h"
#include "platform/system_output.h"

namespace {

constexpr const char* kVersion = "pagelens-check " PAGELENS_VERSION "\n";

struct Run {
    Run(const CheckOptions& o, TextForm f) : options(o), form(f) {}
    const CheckOptions& options;
    const TextForm form;
    CheckSettings settings;
    CheckBuffers buffers;
    FileResult result;
    std::string text;
    Policy policy;         // of every --policy and --profile, in order
    JsonRunFacts jsonRun;  // the policies and overrides each JSON object states
    platform::ReportFile htmlFile;  // --html: the report's file, written as the files are checked
    HtmlReport html;
    BatchTotals totals;  // for the text output's last line
    Progress progress;   // on standard error, for a person at a terminal
    // With more than one thread, files are checked in the window's workers and
    // written here, in input order.
    unsigned threads = 1;
    JobWindow window;
    bool anyUnreadable = false;
    bool anyFailing = false;
};

// "pagelens-check: " and the text, its names filled in, on a line of its own.
void writeProblem(const check_texts::CheckText& text, TextForm form, std::string_view name = {},
                  std::string_view second = {}) {
    std::string line = "pagelens-check: ";
    appendPattern(line, checkText(text, form), {name, second});
    line += '\n';
    platform::writeError(line);
}

void writeAndClear(std::string& text) {
    platform::writeReport(text);
    text.clear();
}

bool anyPolicy(const Policy& policy) {
    return !policy.rules.empty() || policy.cogLayout || policy.geotiff;
}

void writeResult(Run& run) {
    if (run.progress.eraseBeforeReport) eraseProgress(run.progress);
    run.text.clear();
    if (run.options.json) {
        writeJsonReport(run.result, run.options.map, &run.jsonRun);
    } else {
        writeTextResult(run.result, run.options.map, run.form, run.text, writeAndClear);
    }
    platform::writeReport(run.text);
    // Each file's record goes out whole as soon as it is written, so a batch
    // that is killed keeps every record it finished; failures show at the end.
    platform::finishReport();
    if (run.htmlFile.stream != nullptr) {
        writeHtmlResult(run.html, run.result);
        flushHtmlReport(run.html);
    }
}

// Counts the file's verdict towards the exit status and the totals.
void tally(Run& run) {
    countFile(run.totals, run.result);
    progressAfter(run.progress);
    if (run.result.verdict == Verdict::Unreadable) run.anyUnreadable = true;
    if (run.result.verdict == Verdict::Errors || (run.options.strict && run.result.verdict == Verdict::Warnings)) {
        run.anyFailing = true;
    }
}

// The record of a file checked in the window, written as the others are.
void writeJob(Run& run, CheckJob& job) {
    run.result = std::move(job.result);
    writeResult(run);
    tally(run);
}

// A file that could not be checked for why.
void unreadResult(FileResult& result, std::string name, Readability why) {
    result = FileResult{};
    result.name = std::move(name);
    result.readability = why;
    judge(result);
}

// Reports a name that is not even tried, for why, and goes on.
void reportUnread(Run& run, std::string name, Readability why) {
    if (run.threads > 1) {
        CheckJob job;
        unreadResult(job.result, std::move(name), why);
        job.done = true;
        submitJob(run.window, std::move(job));
        return;
    }
    unreadResult(run.result, std::move(name), why);
    writeResult(run);
    tally(run);
}

// What a worker of the window does with a file: checks it with buffers of its
// own; a file that needs more memory than there is is unreadable, as below.
void checkJob(const Run& run, CheckJob& job) {
    thread_local CheckBuffers buffers;
    try {
        checkFile(job.name, run.settings, buffers, job.result, anyPolicy(run.policy) ? &run.policy : nullptr,
                  run.options.hashes);
    } catch (const std::bad_alloc&) {
        releaseImage(buffers.whole);
        unreadResult(job.result, job.name, Readability::OutOfMemory);
    }
}

// A file that needs more memory than there is is reported as unreadable, with
// what it held released first, and the batch goes on with the next file. The
// per-file budget turns most such files into a finding before this happens.
void checkOne(Run& run, const std::string& name) {
    if (run.threads > 1) {
        {
            // The workers write records, and progress with them, meanwhile.
            std::lock_guard<std::mutex> writer(run.window.writing);
            progressBefore(run.progress, name, ProgressClock::now());
        }
        CheckJob job;
        job.name = name;
        submitJob(run.window, std::move(job));
        return;
    }
    progressBefore(run.progress, name, ProgressClock::now());
    try {
        checkFile(name, run.settings, run.buffers, run.result, anyPolicy(run.policy) ? &run.policy : nullptr,
                  run.options.hashes);
        writeResult(run);
        tally(run);
    } catch (const std::bad_alloc&) {
        run.text = std::string();
        releaseImage(run.buffers.whole);
        reportUnread(run, name, Readability::OutOfMemory);
    }
}

// A name given: with -r a folder is walked, its files checked as they are
// met; anything else is checked as a file.
void checkNamed(Run& run, const std::string& name) {
    if (!run.options.recursive || platform::followedKind(name) != platform::EntryKind::Folder) {
        checkOne(run, name);
        return;
    }
    const WalkChoices choices{run.options.followLinks, run.options.allFiles};
    walkFolder(
        name, choices,
        [&run](const std::string& path, Readability why) {
            if (why == Readability::Read) checkOne(run, path);
            else reportUnread(run, path, why);
        },
        [] { return platform::stopSignal() != 0; });
}

// Checks each name of a list as it is read, so a list of any length needs no
// more memory than the longest path the system takes: the bytes of a longer
// name are skipped to the next separator, and the name is reported as too
// long with its start. A line feed list may come from Windows: a carriage
// return before the line feed is not part of the name. A NUL cannot be part of
// a name, so a line that holds one names no file.
bool checkList(Run& run, const std::string& listName) {
    platform::ListInput list;
    if (!platform::openListInput(listName, list)) return false;
    const char separator = run.options.nulSeparated ? '\0' : '\n';
    const size_t longest = platform::longestPathName();
    std::string name;
    bool tooLong = false, withNul = false;
    auto finishName = [&] {
        if (!run.options.nulSeparated && !tooLong && !name.empty() && name.back() == '\r') name.pop_back();
        if (tooLong) reportUnread(run, name, Readability::NameTooLong);
        else if (withNul) reportUnread(run, name, Readability::NameWithNul);
        else if (!name.empty()) checkNamed(run, name);
        name.clear();
        tooLong = withNul = false;
    };
    char buffer[65536];
    long long got = 0;
    while (platform::stopSignal() == 0 && (got = platform::readListInput(list, buffer, sizeof buffer)) > 0) {
        for (size_t i = 0; i < static_cast<size_t>(got) && platform::stopSignal() == 0; ++i) {
            const char c = buffer[i];
            if (c == separator) {
                finishName();
            } else if (name.size() >= longest) {
                tooLong = true;
            } else {
                if (c == '\0') withNul = true;
                name += c;
            }
        }
    }
    platform::closeListInput(list);
    // A stop leaves the name being read unchecked, and the list is no failure.
    if (platform::stopSignal() != 0) return true;
    finishName();
    return got == 0;
}

// The number of files the batch will report: every name given, and with -r
// every file of each folder named, which takes a walk of the folders before
// the one that checks them; the progress line shows that walk as it goes, as
// an archive's can take minutes. None when a list is read, as it may be
// standard input and is read only once.
std::optional<uint64_t> countFiles(const CheckOptions& options, Progress& progress) {
    uint64_t count = 0;
    const WalkChoices choices{options.followLinks, options.allFiles};
    for (const CheckInput& input : options.inputs) {
        if (input.isList) return std::nullopt;
        std::vector<std::string> names;
        if (kExpandWildcards) expandWildcards(input.name, names);
        else names.push_back(input.name);
        for (const std::string& name : names) {
            if (!options.recursive || platform::followedKind(name) != platform::EntryKind::Folder) {
                count += 1;
                continue;
            }
            walkFolder(
                name, choices,
                [&count, &progress](const std::string& found, Readability) {
                    count += 1;
                    progressCounting(progress, count, found, ProgressClock::now());
                },
                [] { return platform::stopSignal() != 0; });
        }
    }
    return count;
}

// Each digest asked for, tried once before any file is read: a system may
// refuse one (MD5 in FIPS mode). Null when all are offered, else its name.
const std::string_view* unavailableHash(const CheckOptions& options) {
    for (size_t i = 0; i < platform::kHashKindCount; ++i) {
        platform::HashContext context;
        if (options.hashes[i] && !platform::beginHash(context, static_cast<platform::HashKind>(i))) {
            return &platform::kHashNames[i];
        }
    }
    return nullptr;
}

// Progress is shown on a terminal, unless asked for or refused.
void prepareProgress(Progress& progress, const CheckOptions& options, TextForm form) {
    progress.on = options.progress == ProgressChoice::Always ||
                  (options.progress == ProgressChoice::Auto && platform::standardErrorIsTerminal());
    if (!progress.on) return;
    progress.form = form;
    progress.columns = platform::standardErrorColumns();
    progress.eraseBeforeReport = platform::standardOutputIsTerminal();
    startProgress(progress, ProgressClock::now());
    progress.total = countFiles(options, progress);
    // Files a second are counted from the first file checked, whose line
    // comes at once, over the counting line if there was one.
    progress.start = ProgressClock::now();
    progress.drawnAt = {};
}

// Reads every policy and profile, in order, then lays the command line's
// overrides over theirs; false, with the problem, at the first that fails.
bool readPolicies(const CheckOptions& options, Policy& policy, std::string& problem) {
    for (const PolicySource& source : options.policies) {
        std::string path = source.name;
        if (source.isProfile && !findProfile(source.name, path, problem)) return false;
        size_t before = policy.sources.size();
        if (!readPolicyFile(path, policy, problem)) return false;
        if (source.isProfile) policy.sources[before] = "profile:" + source.name;
    }
    for (size_t i = 0; i < kFindingIdCount; ++i) {
        if (options.severities.byId[i] != SeverityChoice::Default) policy.severities.byId[i] = options.severities.byId[i];
    }
    return true;
}

// --show-profile: the profile's file, as it is. The profile's problems are
// English, like a policy file's; a failed write is told as for a check.
CheckExit showProfile(const std::string& name, TextForm form) {
    std::string path, problem;
    if (!findProfile(name, path, problem)) {
        platform::writeError("pagelens-check: " + problem + "\n");
        return CheckExit::Trouble;
    }
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    if (in) text << in.rdbuf();
    if (!in) {
        platform::writeError("pagelens-check: cannot read '" + path + "'\n");
        return CheckExit::Trouble;
    }
    platform::writeReport(text.str());
    if (platform::finishReport()) return CheckExit::Clean;
    writeProblem(check_texts::kReportWriteError, form);
    return CheckExit::Trouble;
}

// The input or list that the HTML report would replace, by name or as the same
// file under another name; null when there is none. Checked before anything
// is read, as the report's file is only created after.
const CheckInput* inputUnderReport(const CheckOptions& options) {
    for (const CheckInput& input : options.inputs) {
        if (input.name == options.htmlPath || platform::sameFile(input.name, options.htmlPath)) return &input;
    }
    return nullptr;
}

// The IDs of the totals that the HTML report names, with their counts.
std::vector<HtmlIdCount> mostFrequentForHtml(const BatchTotals& totals) {
    std::vector<HtmlIdCount> mostFrequent;
    for (FindingId id : mostFrequentIds(totals, kTotalsIdsListed)) {
        mostFrequent.push_back({findingRow(id).name, totals.filesWithId[static_cast<size_t>(id)]});
    }
    return mostFrequent;
}

// --html-from: the report rendered from JSON Lines, a line at a time. A line
// that is not what --json --map writes stops it, and the report is not put in
// place: a page that leaves files out is worse than none.
CheckExit renderHtmlFrom(const CheckOptions& options, TextForm form) {
    if (options.htmlFrom == options.htmlPath || platform::sameFile(options.htmlFrom, options.htmlPath)) {
        writeProblem(check_texts::kHtmlIsAnInput, form, options.htmlPath, options.htmlFrom);
        return CheckExit::Trouble;
    }
    platform::ListInput input;
    if (!platform::openListInput(options.htmlFrom, input)) {
        writeProblem(check_texts::kHtmlFromReadError, form, options.htmlFrom);
        return CheckExit::Trouble;
    }
    platform::ReportFile file;
    if (!platform::openReportFile(options.htmlPath, file)) {
        platform::closeListInput(input);
        writeProblem(check_texts::kHtmlWriteError, form, options.htmlPath);
        return CheckExit::Trouble;
    }
    platform::catchStopSignals();
    HtmlReport report;
    beginHtmlReport(report, file.stream, form.language);
    BatchTotals totals;
    std::string line;
    uint64_t lineNumber = 0;
    JsonLineProblem problem;
    bool refused = false;
    // A blank line (a shard's file that ends in two line feeds) holds no file.
    const auto finishLine = [&] {
        ++lineNumber;
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (!line.empty() && !renderJsonLine(line, report, totals, problem)) refused = true;
        line.clear();
        flushHtmlReport(report);
    };
    char buffer[65536];
    long long got = 0;
    while (!refused && platform::stopSignal() == 0 &&
           (got = platform::readListInput(input, buffer, sizeof buffer)) > 0) {
        for (const char c : std::string_view(buffer, static_cast<size_t>(got))) {
            if (c != '\n') {
                line += c;
                continue;
            }
            finishLine();
            if (refused) break;
        }
    }
    if (!refused && got == 0 && !line.empty()) finishLine();
    platform::closeListInput(input);
    if (int signal = platform::stopSignal(); signal != 0) {
        platform::discardReportFile(file);
        platform::endBySignal(signal);
    }
    if (refused || got < 0) {
        platform::discardReportFile(file);
        std::string message = "pagelens-check: ";
        if (refused) {
            appendPattern(message, checkText(*problem.text, form), {options.htmlFrom, lineNumber, problem.field});
        } else {
            appendPattern(message, checkText(check_texts::kHtmlFromReadError, form), {options.htmlFrom});
        }
        message += '\n';
        platform::writeError(message);
        return CheckExit::Trouble;
    }
    const std::vector<HtmlIdCount> mostFrequent = mostFrequentForHtml(totals);
    bool written = endHtmlReport(report, mostFrequent);
    written = platform::closeReportFile(file) && written;
    if (!written) {
        writeProblem(check_texts::kHtmlWriteError, form, options.htmlPath);
        return CheckExit::Trouble;
    }
    return CheckExit::Clean;
}

}  // namespace

CheckExit runCheck(int argc, char** argv) {
    const TextForm form{platform::messageLanguage(), platform::textEncoding()};
    CheckOptions options;
    OptionProblem problem;
    if (parseCheckOptions(argc, argv, options, problem) == ParseResult::Rejected) {
        std::string message = "pagelens-check: ";
        appendPattern(message, checkText(*problem.text, form), {problem.option, problem.value});
        message += '\n';
        message += checkText(check_texts::kUsage, form);
        platform::writeError(message);
        return CheckExit::Trouble;
    }
    if (options.help || options.version) {
        platform::writeReport(options.help ? checkText(check_texts::kUsage, form) : kVersion);
        if (platform::finishReport()) return CheckExit::Clean;
        writeProblem(check_texts::kReportWriteError, form);
        return CheckExit::Trouble;
    }
    if (!options.showProfile.empty()) return showProfile(options.showProfile, form);
    if (!options.htmlFrom.empty()) return renderHtmlFrom(options, form);
    if (!options.htmlPath.empty()) {
        if (const CheckInput* input = inputUnderReport(options)) {
            writeProblem(check_texts::kHtmlIsAnInput, form, options.htmlPath, input->name);
            return CheckExit::Trouble;
        }
    }
    if (const std::string_view* hash = unavailableHash(options)) {
        writeProblem(check_texts::kHashUnavailable, form, *hash);
        return CheckExit::Trouble;
    }
    Run run{options, form};
    // The policy files' problems name what the file holds, as the TOML reader
    // words it: they are English in either language.
    std::string policyProblem;
    if (!readPolicies(options, run.policy, policyProblem)) {
        platform::writeError("pagelens-check: " + policyProblem + "\n");
        return CheckExit::Trouble;
    }
    run.settings.keepEntries = options.json;
    run.settings.keepMap = options.map || !options.htmlPath.empty();
    run.settings.decode = !options.noDecode;
    run.settings.severities = run.policy.severities;
    run.jsonRun.overrides = run.policy.severities;
    run.jsonRun.policies = run.policy.sources;
    run.jsonRun.hashes = options.hashes;
    if (!options.htmlPath.empty()) {
        if (!platform::openReportFile(options.htmlPath, run.htmlFile)) {
            writeProblem(check_texts::kHtmlWriteError, form, options.htmlPath);
            return CheckExit::Trouble;
        }
        beginHtmlReport(run.html, run.htmlFile.stream, form.language);
    }
    // From here on a stop signal ends the batch between two files.
    platform::catchStopSignals();
    prepareProgress(run.progress, options, form);
    run.threads = options.jobs != 0 ? options.jobs : std::max(1u, std::thread::hardware_concurrency());
    // One file is checked on this thread, whose heap is on huge pages
    // (platform::prepareHeap); a worker would only be waited for.
    if (options.inputs.size() == 1 && !options.inputs[0].isList && !options.recursive && !kExpandWildcards) {
        run.threads = 1;
    }
    if (run.threads > 1) {
        run.window.stopped = [] { return platform::stopSignal() != 0; };
        openJobWindow(
            run.window, run.threads, [&run](CheckJob& job) { checkJob(run, job); },
            [&run](CheckJob& job) { writeJob(run, job); });
    }
    for (const CheckInput& input : options.inputs) {
        if (platform::stopSignal() != 0) break;
        if (!input.isList && kExpandWildcards) {
            std::vector<std::string> names;
            expandWildcards(input.name, names);
            for (const std::string& name : names) {
                if (platform::stopSignal() == 0) checkNamed(run, name);
            }
        } else if (!input.isList) {
            checkNamed(run, input.name);
        } else if (!checkList(run, input.name)) {
            std::unique_lock<std::mutex> writer(run.window.writing, std::defer_lock);
            if (run.threads > 1) writer.lock();  // workers write records meanwhile
            eraseProgress(run.progress);
            writeProblem(check_texts::kListReadError, form, input.name);
            run.anyUnreadable = true;
        }
    }
    if (run.threads > 1) closeJobWindow(run.window, platform::stopSignal() != 0);
    eraseProgress(run.progress);
    // The totals of the files checked, a batch stopped by a signal too. JSON
    // Lines stay one object per file.
    if (!options.json) {
        run.text.clear();
        writeTextTotals(run.totals, form, run.text);
        platform::writeReport(run.text);
    }
    // The HTML report is finished even when standard output failed: it is a
    // file of its own, and whatever it holds is complete.
    bool htmlWritten = true;
    if (run.htmlFile.stream != nullptr) {
        const std::vector<HtmlIdCount> mostFrequent = mostFrequentForHtml(run.totals);
        htmlWritten = endHtmlReport(run.html, mostFrequent);
        htmlWritten = platform::closeReportFile(run.htmlFile) && htmlWritten;
    }
    // Stopped by a signal: the report is finished and in place, and the
    // process ends as the signal asked, with no message of its own.
    if (int signal = platform::stopSignal(); signal != 0) {
        platform::finishReport();
        platform::endBySignal(signal);
    }
    if (!platform::finishReport()) {
        writeProblem(check_texts::kReportWriteError, form);
        return CheckExit::Trouble;
    }
    if (!htmlWritten) {
        writeProblem(check_texts::kHtmlWriteError, form, options.htmlPath);
        return CheckExit::Trouble;
    }
    if (run.anyUnreadable) return CheckExit::Trouble;
    return run.anyFailing ? CheckExit::Findings : CheckExit::Clean;
}
