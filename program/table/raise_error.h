// The window's edge: a reader's error ends the handler that met it, as the
// error box reports it (TableWindow::guarded). Only handlers raise.
#pragma once

#include <stdexcept>
#include <utility>

#include "core/base/result.h"

namespace acesup {

template <class T>
T valueOrRaise(Result<T> result)
{
    if (!result)
        throw std::runtime_error(result.error().message());
    return std::move(result).value();
}

}  // namespace acesup
