// Work that may take long (a solver's search), run on a thread of its own so
// that the table stays live. One job at a time: a new one cancels the one
// before, and the answer of a cancelled job never arrives.
#pragma once

#include <QObject>
#include <atomic>
#include <functional>
#include <memory>
#include <stop_token>
#include <thread>
#include <vector>

namespace acesup {

class BackgroundJob : public QObject {
public:
    explicit BackgroundJob(QObject* parent = nullptr) : QObject(parent) {}
    // Asks every thread to stop and waits for them: none outlives the job.
    ~BackgroundJob() override;

    // Runs work off this thread; done gets its result on this thread, in the
    // event loop, unless the job is cancelled or replaced first.
    template <class R>
    void start(std::function<R(std::stop_token)> work, std::function<void(R)> done)
    {
        launch([work = std::move(work), done = std::move(done)](std::stop_token stop) -> std::function<void()> {
            auto result = std::make_shared<R>(work(stop));
            return [done, result] { done(std::move(*result)); };
        });
    }

    void cancel();
    bool running() const { return running_; }

private:
    struct Worker {
        std::jthread thread;
        std::shared_ptr<std::atomic<bool>> finished;
    };

    void launch(std::function<std::function<void()>(std::stop_token)> work);
    void joinFinished();

    std::vector<Worker> workers_;
    uint64_t current_ = 0;  // the job whose answer is awaited
    bool running_ = false;
};

}  // namespace acesup
