#include "check/job_window.h"

#include <utility>

namespace {

// Writes the finished jobs at the front, in order. The writing lock is taken
// before a job leaves the window, so two threads cannot write out of order.
void writeFinished(JobWindow& window) {
    std::lock_guard<std::mutex> writer(window.writing);
    while (true) {
        std::unique_lock<std::mutex> guard(window.lock);
        if (window.jobs.empty() || !window.jobs.front().done) return;
        CheckJob job = std::move(window.jobs.front());
        window.jobs.pop_front();
        ++window.frontNumber;
        if (window.nextToStart < window.frontNumber) window.nextToStart = window.frontNumber;
        guard.unlock();
        window.write(job);
        window.jobWritten.notify_all();
    }
}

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
        guard.unlock();
        writeFinished(window);
        guard.lock();
    }
}

}  // namespace

void openJobWindow(JobWindow& window, unsigned threads, CheckJobFunction check, WriteJobFunction write) {
    window.size = threads;
    window.check = std::move(check);
    window.write = std::move(write);
    for (unsigned i = 0; i < threads; ++i) window.workers.emplace_back(workerLoop, std::ref(window));
}

void submitJob(JobWindow& window, CheckJob job) {
    const bool done = job.done;
    {
        std::unique_lock<std::mutex> guard(window.lock);
        window.jobWritten.wait(guard, [&] { return window.jobs.size() < window.size; });
        window.jobs.push_back(std::move(job));
        window.workReady.notify_one();
    }
    // A record that needs no check is written now, if its turn has come.
    if (done) writeFinished(window);
}

void closeJobWindow(JobWindow& window) {
    std::unique_lock<std::mutex> guard(window.lock);
    window.jobWritten.wait(guard, [&] { return window.jobs.empty(); });
    window.closing = true;
    window.workReady.notify_all();
    guard.unlock();
    for (std::thread& worker : window.workers) worker.join();
    window.workers.clear();
}
