/*
 * Watches a set of widgets through an event filter and runs a callback once each has had a paint
 * event. The watch owns itself: a zero timer after the last first paint, or the timeout, calls
 * finish, which runs the callback and deletes the watch. In benchmark mode the callback ends the
 * process and no timeout is set.
 */
#include "program/first_paint.h"

#include <QEvent>
#include <QGuiApplication>
#include <QTimer>
#include <cstdio>
#include <cstdlib>
#include <set>

namespace acesup {

namespace {

constexpr int UnpaintedWaitMs = 5000;

class FirstPaintWatch : public QObject {
public:
    FirstPaintWatch(const std::vector<QWidget*>& widgets, std::function<void()> then)
        : waiting_(widgets.begin(), widgets.end()), then_(std::move(then))
    {
        for (QWidget* w : widgets)
            w->installEventFilter(this);
    }

    void finish()
    {
        // Both timers can get here; the flag goes up before then_ runs, so a second call does
        // nothing.
        if (done_)
            return;
        done_ = true;
        if (then_)
            then_();
        deleteLater();
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        // The picture goes to the display once the paint events are done.
        if (event->type() == QEvent::Paint && waiting_.erase(watched) && waiting_.empty())
            QTimer::singleShot(0, this, [this] { finish(); });
        // The widget still has to handle the event; true would stop its painting.
        return false;
    }

private:
    std::set<QObject*> waiting_;
    std::function<void()> then_;
    bool done_ = false;
};

void exitOnceShown()
{
    QGuiApplication::sync();  // the picture has reached the X server
    std::fflush(nullptr);
    std::_Exit(0);
}

}  // namespace

void afterFirstPaint(const std::vector<QWidget*>& widgets, std::function<void()> then)
{
    const bool benchmark = qEnvironmentVariableIsSet("ACESUP_EXIT_AFTER_FIRST_PAINT");
    auto* watch = new FirstPaintWatch(widgets, benchmark ? exitOnceShown : std::move(then));
    if (!benchmark)
        QTimer::singleShot(UnpaintedWaitMs, watch, [watch] { watch->finish(); });
}

}  // namespace acesup
