/*
 * Checks FitFrameOnScreen against a table of cases: a data slot fills rows of frame size,
 * available screen area and expected corner, and the test slot places each frame at the fixed
 * wanted corner (343, 360) and compares. The rows show the rule: move the frame left or up until
 * it ends at the available area's right or bottom edge, but never past that area's left or top
 * edge.
 */
#include <QTest>

#include "ui/ScreenPlacement.h"

using rousebeam::FitFrameOnScreen;

// The rule alone; tests/ui/placement.sh watches the real window under a window manager.
class ScreenPlacementTest : public QObject {
    Q_OBJECT

private slots:
    void fitsTheFrameOnTheScreen_data() {
        QTest::addColumn<QSize>("frame");
        QTest::addColumn<QRect>("available");
        QTest::addColumn<QPoint>("expected");

        // Kept at 343 + 310 = 653 and 360 + 148 = 508, so an area of exactly 653 x 508 still holds
        // the frame unmoved.
        const QSize frame(310, 148);
        const QRect screen(0, 0, 1024, 768);
        QTest::newRow("fits: kept") << frame << screen << QPoint(343, 360);
        QTest::newRow("fits exactly: kept") << frame << QRect(0, 0, 653, 508) << QPoint(343, 360);
        // Moved left to 640 - 310 = 330; y stays because 508 fits in 768.
        QTest::newRow("too far right") << frame << QRect(0, 0, 640, 768) << QPoint(330, 360);
        // Moved up to 500 - 148 = 352.
        QTest::newRow("too low") << frame << QRect(0, 0, 1024, 500) << QPoint(343, 352);
        QTest::newRow("both") << frame << QRect(0, 0, 640, 400) << QPoint(330, 252);
        // Panels take the edges of the screen away.
        QTest::newRow("left panel") << frame << QRect(400, 0, 624, 768) << QPoint(400, 360);
        QTest::newRow("top panel") << frame << QRect(0, 380, 1024, 388) << QPoint(343, 380);
        // Moved up to 480 - 148 = 332.
        QTest::newRow("bottom panel") << frame << QRect(0, 0, 1024, 480) << QPoint(343, 332);
        // The right-edge rule would give 640 - 926 = -286, so the left edge 0 wins.
        QTest::newRow("wider than the screen")
            << QSize(926, 148) << QRect(0, 0, 640, 768) << QPoint(0, 360);
        QTest::newRow("taller than the screen")
            << frame << QRect(0, 0, 1024, 140) << QPoint(343, 0);
        // Both edge rules give points before the panel's top-left corner, so the corner clamps to
        // (30, 24).
        QTest::newRow("larger than the screen, behind a panel")
            << QSize(926, 402) << QRect(30, 24, 610, 376) << QPoint(30, 24);
        // A second screen to the right of the first: its own coordinates.
        QTest::newRow("second screen") << frame << QRect(1920, 0, 1280, 800) << QPoint(1920, 360);
    }

    void fitsTheFrameOnTheScreen() {
        QFETCH(QSize, frame);
        QFETCH(QRect, available);
        QFETCH(QPoint, expected);
        // Every row asks for the same wanted corner, so only frame and area vary.
        const QPoint corner = FitFrameOnScreen(QPoint(343, 360), frame, available);
        QCOMPARE(corner, expected);
    }
};

QTEST_MAIN(ScreenPlacementTest)
#include "ScreenPlacementTest.moc"
