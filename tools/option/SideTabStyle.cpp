#include "tools/option/SideTabStyle.h"

#include <QApplication>
#include <QProxyStyle>
#include <QStyleFactory>
#include <QStyleOptionTab>
#include <QTabBar>
#include <QTabWidget>

namespace hx::tools::option {

namespace {

// Tabs at the side are drawn with their captions turned; these keep them level.
class LevelSideTabStyle : public QProxyStyle {
public:
    using QProxyStyle::QProxyStyle;

    QSize sizeFromContents(ContentsType type, const QStyleOption* option, const QSize& size,
                           const QWidget* widget) const override {
        QSize hint = QProxyStyle::sizeFromContents(type, option, size, widget);
        if (type == CT_TabBarTab) hint.transpose();
        return hint;
    }

    void drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                     const QWidget* widget) const override {
        if (element == CE_TabBarTabLabel) {
            if (const auto* tab = qstyleoption_cast<const QStyleOptionTab*>(option)) {
                QStyleOptionTab level(*tab);
                level.shape = QTabBar::RoundedNorth;
                QProxyStyle::drawControl(element, &level, painter, widget);
                return;
            }
        }
        QProxyStyle::drawControl(element, option, painter, widget);
    }
};

}  // namespace

void ShowTabsInRows(QTabWidget& pages) {
    pages.setTabPosition(QTabWidget::West);
    pages.setUsesScrollButtons(false);
    pages.setElideMode(Qt::ElideNone);
    QTabBar& bar = *pages.tabBar();
    // A style of its own over the program's, which the bar owns; the program's style stays
    // with every other widget.
    auto* style = new LevelSideTabStyle(QStyleFactory::create(QApplication::style()->name()));
    style->setParent(&bar);
    bar.setStyle(style);
}

}  // namespace hx::tools::option
