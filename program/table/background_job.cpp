#include "program/table/background_job.h"

#include <QMetaObject>

namespace acesup {

BackgroundJob::~BackgroundJob()
{
    for (Worker& worker : workers_)
        worker.thread.request_stop();
    workers_.clear();  // joins
}

void BackgroundJob::cancel()
{
    ++current_;
    running_ = false;
    for (Worker& worker : workers_)
        worker.thread.request_stop();
    joinFinished();
}

// A cancelled search notices its stop within moments, but the window never
// waits for it: its thread is joined once it has ended, here or at the end.
void BackgroundJob::joinFinished()
{
    std::erase_if(workers_, [](const Worker& worker) { return worker.finished->load(); });
}

void BackgroundJob::launch(std::function<std::function<void()>(std::stop_token)> work)
{
    cancel();
    const uint64_t job = current_;
    running_ = true;
    auto finished = std::make_shared<std::atomic<bool>>(false);
    std::jthread thread([this, job, finished, work = std::move(work)](std::stop_token stop) {
        std::function<void()> answer = work(stop);
        if (!stop.stop_requested()) {
            QMetaObject::invokeMethod(
                this,
                [this, job, answer = std::move(answer)] {
                    if (job != current_)
                        return;
                    running_ = false;
                    joinFinished();
                    answer();
                },
                Qt::QueuedConnection);
        }
        finished->store(true);
    });
    workers_.push_back({std::move(thread), std::move(finished)});
}

}  // namespace acesup
