// Files checked on several threads, their records kept in input order: the
// thread that reads the names hands each file to the window, and each record is
// written as soon as it and every record before it are finished, by whichever
// thread finished the last of them. So what is written is the same, byte for
// byte, whatever the number of threads, and a record never waits for the next
// name to be read. Names wait in the window ahead of the workers, so that a
// worker that finishes a file goes on with the next without a hand-over; but
// no more files are started and not yet written than there are threads, so
// memory stays within that many files' budgets.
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
// Writes a finished job's record; called for one job at a time, in input order,
// with JobWindow::writing held.
using WriteJobFunction = std::function<void(CheckJob& job)>;

struct JobWindow {
    size_t size = 1;        // files started and not yet written, at most
    size_t waiting = 1;     // jobs in the window at most, started or not
    CheckJobFunction check;
    WriteJobFunction write;
    std::mutex lock;     // of the jobs and the counts below
    std::mutex writing;  // held while records are written: hold it to touch what write touches
    std::condition_variable workReady, jobWritten;
    std::deque<CheckJob> jobs;  // in input order; references stay valid as the ends change
    uint64_t frontNumber = 0;   // of jobs.front(), counted from the first job
    uint64_t nextToStart = 0;   // the number of the first job no worker has taken
    bool closing = false;
    // True once the batch is to end (a stop signal): no job is started then.
    bool (*stopped)() = [] { return false; };
    std::vector<std::thread> workers;
};

// Starts `threads` workers that run check on each job.
void openJobWindow(JobWindow& window, unsigned threads, CheckJobFunction check, WriteJobFunction write);

// Adds a job at the back, once the window has room.
void submitJob(JobWindow& window, CheckJob job);

// Waits until every job is written, and stops the workers. With dropWaiting
// (a stop signal came) the jobs no worker has started are left out.
void closeJobWindow(JobWindow& window, bool dropWaiting);
