#include "platform/Err.h"

namespace {
int g_number = 0;
QString g_description;
}  // namespace

namespace Err {

int number() { return g_number; }
QString description() { return g_description; }

void set(int number, const QString& description) {
  g_number = number;
  g_description = description;
}

void clear() {
  g_number = 0;
  g_description.clear();
}

}  // namespace Err
