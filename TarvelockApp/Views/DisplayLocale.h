#pragma once

#include <QLocale>

namespace tarvelock {

// The locale numbers and dates are written in: the default locale, which start-up sets to the
// language of the texts shown, or English where nothing has set it (the bare "C" locale writes
// 100000 where an English reader expects 100,000).
QLocale displayLocale();

} // namespace tarvelock
