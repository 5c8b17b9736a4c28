// Twips to pixels and back, and the primary screen in twips.
#include "TwipsConverter.h"

#include <QGuiApplication>
#include <QScreen>
#include <cmath>

namespace veltrano::shell {

ScreenMetrics PrimaryScreenMetrics() {
    const QScreen* screen = QGuiApplication::primaryScreen();
    if (!screen) return {{kDesignWidth / 0.97, kDesignHeight / 0.97}, 96, 96};
    const double dpiX = screen->logicalDotsPerInchX() > 0 ? screen->logicalDotsPerInchX() : 96;
    const double dpiY = screen->logicalDotsPerInchY() > 0 ? screen->logicalDotsPerInchY() : 96;
    return {TwipsConverter(dpiX, dpiY).Twips(screen->geometry().size()), dpiX, dpiY};
}

int TwipsConverter::X(double twips) const { return TwipsToPixels(twips, dpiX_); }

int TwipsConverter::Y(double twips) const { return TwipsToPixels(twips, dpiY_); }

QPoint TwipsConverter::Point(double xTwips, double yTwips) const { return {X(xTwips), Y(yTwips)}; }

QRect TwipsConverter::Rect(const TwipsRect& twips) const {
    const int left = X(twips.Left);
    const int top = Y(twips.Top);
    const int right = X(twips.Left + twips.Width);
    const int bottom = Y(twips.Top + twips.Height);
    return {left, top, std::max(0, right - left), std::max(0, bottom - top)};
}

ScreenTwips TwipsConverter::Twips(QSize pixels) const {
    return {pixels.width() * kTwipsPerInch / dpiX_, pixels.height() * kTwipsPerInch / dpiY_};
}

}  // namespace veltrano::shell
