/*
 * An event filter on the given widgets crosses each off a set at its first paint event and ends
 * the process from the event loop once the set is empty.
 */
#include "app/first_paint.h"

#include <QEvent>
#include <QTimer>
#include <cstdlib>
#include <set>

namespace acesup {

namespace {

class FirstPaintWatch : public QObject {
public:
    explicit FirstPaintWatch(const std::vector<QWidget*>& widgets) : waiting_(widgets.begin(), widgets.end())
    {
        for (QWidget* w : widgets)
            w->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        // The erase returns 0 for a widget already crossed off, so repaints schedule no second
        // exit.
        if (event->type() == QEvent::Paint && waiting_.erase(watched) && waiting_.empty())
            QTimer::singleShot(0, [] { std::_Exit(0); });  // after the painted picture is flushed
        return false;
    }

private:
    std::set<QObject*> waiting_;
};

}  // namespace

void exitAfterFirstPaint(const std::vector<QWidget*>& widgets)
{
    if (qEnvironmentVariableIsSet("ACESUP_EXIT_AFTER_FIRST_PAINT"))
        new FirstPaintWatch(widgets);
}

}  // namespace acesup
