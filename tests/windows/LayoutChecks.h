#pragma once

#include <QLabel>
#include <QWidget>

#include <gtest/gtest.h>

namespace tarvelock::test {

// The window has a size, and no wrapped text in it is cut off at that size.
inline void expectNoTextCutOff(const QWidget& window)
{
    EXPECT_FALSE(window.size().isEmpty());
    for (const auto* label : window.findChildren<QLabel*>()) {
        if (label->wordWrap() && label->isVisible()) {
            EXPECT_GE(label->height(), label->heightForWidth(label->width())) << label->text().toStdString();
        }
    }
}

} // namespace tarvelock::test
