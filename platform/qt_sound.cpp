#include "platform/qt_platform.h"

namespace acesup {

struct QtSound::Impl {};

QtSound::QtSound() = default;
QtSound::~QtSound() = default;

void QtSound::play(const QString&, unsigned) {}

void QtSound::stop() {}

}  // namespace acesup
