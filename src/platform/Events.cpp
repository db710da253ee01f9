/*
 * Runs the waiting events, and does nothing while no application object exists.
 */
#include "platform/Events.h"

#include <QCoreApplication>

namespace platform {

void doEvents() {
  if (QCoreApplication::instance()) QCoreApplication::processEvents(QEventLoop::AllEvents);
}

}  // namespace platform
