#include "check/job_window.h"

#include <utility>

namespace {

void workerLoop(JobWindow& window) {
    std::unique_lock<std::mutex> guard(window.lock);
    while (true) {
        window.workReady.wait(guard, [&] {
            return window.closing || window.nextToStart < window.frontNumber + window.jobs.size();
        });
        if (window.nextToStart >= window.frontNumber + window.jobs.size()) return;  // closing, nothing left
        CheckJob& job = window.jobs[window.nextToStart - window.frontNumber];
        ++window.nextToStart;
        if (job.done) continue;  // reported unchecked
        guard.unlock();
        window.check(job);
        guard.lock();
        job.done = true;
        window.jobDone.notify_all();
    }
}

// Hands the front job to write once it is finished.
void writeFront(JobWindow& window, std::unique_lock<std::mutex>& guard,
                const std::function<void(CheckJob&)>& write) {
    window.jobDone.wait(guard, [&] { return window.jobs.front().done; });
    CheckJob job = std::move(window.jobs.front());
    window.jobs.pop_front();
    ++window.frontNumber;
    if (window.nextToStart < window.frontNumber) window.nextToStart = window.frontNumber;
    guard.unlock();
    write(job);
    guard.lock();
}

}  // namespace

void openJobWindow(JobWindow& window, unsigned threads, CheckJobFunction check) {
    window.size = threads;
    window.check = std::move(check);
    for (unsigned i = 0; i < threads; ++i) window.workers.emplace_back(workerLoop, std::ref(window));
}

void submitJob(JobWindow& window, CheckJob job, const std::function<void(CheckJob&)>& write) {
    std::unique_lock<std::mutex> guard(window.lock);
    while (window.jobs.size() >= window.size) writeFront(window, guard, write);
    window.jobs.push_back(std::move(job));
    window.workReady.notify_one();
}

void closeJobWindow(JobWindow& window, const std::function<void(CheckJob&)>& write) {
    std::unique_lock<std::mutex> guard(window.lock);
    while (!window.jobs.empty()) writeFront(window, guard, write);
    window.closing = true;
    window.workReady.notify_all();
    guard.unlock();
    for (std::thread& worker : window.workers) worker.join();
    window.workers.clear();
}
