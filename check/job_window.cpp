#include "check/job_window.h"

#include <chrono>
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
        // The reader of names sleeps until half the window is free, not for each job.
        const bool wakeReader = window.jobs.size() <= window.waiting / 2;
        guard.unlock();
        window.write(job);
        window.workReady.notify_one();  // a worker held back by the limit may start
        if (wakeReader) window.jobWritten.notify_all();
    }
}

// A worker may start the next job: there is one, and fewer than size jobs are
// started and not yet written.
bool mayStart(const JobWindow& window) {
    return window.nextToStart < window.frontNumber + window.jobs.size() &&
           window.nextToStart - window.frontNumber < window.size && !window.stopped();
}

void workerLoop(JobWindow& window) {
    std::unique_lock<std::mutex> guard(window.lock);
    while (true) {
        window.workReady.wait(guard, [&] { return mayStart(window) || (window.closing && window.jobs.empty()); });
        if (!mayStart(window)) return;  // closing, nothing left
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
    window.waiting = size_t{threads} * 64;
    window.check = std::move(check);
    window.write = std::move(write);
    for (unsigned i = 0; i < threads; ++i) window.workers.emplace_back(workerLoop, std::ref(window));
}

void submitJob(JobWindow& window, CheckJob job) {
    const bool done = job.done;
    {
        std::unique_lock<std::mutex> guard(window.lock);
        if (window.jobs.size() >= window.waiting) {
            // Woken when half the window is free. A stop signal wakes nothing,
            // so it is looked for now and then: the batch ends without the
            // files waiting here.
            while (window.jobs.size() > window.waiting / 2 && !window.stopped()) {
                window.jobWritten.wait_for(guard, std::chrono::milliseconds(100));
            }
        }
        window.jobs.push_back(std::move(job));
        window.workReady.notify_one();
    }
    // A record that needs no check is written now, if its turn has come.
    if (done) writeFinished(window);
}

void closeJobWindow(JobWindow& window, bool dropWaiting) {
    std::unique_lock<std::mutex> guard(window.lock);
    if (dropWaiting) window.jobs.resize(window.nextToStart - window.frontNumber);
    window.jobWritten.wait(guard, [&] { return window.jobs.empty(); });
    window.closing = true;
    window.workReady.notify_all();
    guard.unlock();
    for (std::thread& worker : window.workers) worker.join();
    window.workers.clear();
}
