// Files checked on several threads, their records kept in input order: the
// thread that reads the names hands each file to the window, and takes the
// records back from its front as they are finished, so that what is written is
// the same, byte for byte, whatever the number of threads. The window holds as
// many files as there are threads, so memory stays within that many files'
// budgets.
#pragma once

#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "check/file_result.h"

struct CheckJob {
    std::string name;
    // Read: the file is to be checked; anything else: it is reported as such,
    // unchecked (a name the walk or the list could not use).
    Readability why = Readability::Read;
    FileResult result;
    bool done = false;
};

// Checks job.name into job.result on a worker; buffers are the worker's own.
using CheckJobFunction = std::function<void(CheckJob& job)>;

struct JobWindow {
    size_t size = 1;  // files in flight at most
    CheckJobFunction check;
    std::mutex lock;
    std::condition_variable workReady, jobDone;
    std::deque<CheckJob> jobs;  // in input order; references stay valid as the ends change
    uint64_t frontNumber = 0;   // of jobs.front(), counted from the first job
    uint64_t nextToStart = 0;   // the number of the first job no worker has taken
    bool closing = false;
    std::vector<std::thread> workers;
};

// Starts `threads` workers that run check on each job.
void openJobWindow(JobWindow& window, unsigned threads, CheckJobFunction check);

// Adds a job at the back, first handing every finished job at the front to
// write, in order, while the window is full. write runs on the calling thread,
// without the window's lock.
void submitJob(JobWindow& window, CheckJob job, const std::function<void(CheckJob&)>& write);

// Hands every remaining job to write, in order, as each is finished, and stops
// the workers.
void closeJobWindow(JobWindow& window, const std::function<void(CheckJob&)>& write);
