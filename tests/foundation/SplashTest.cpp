/*
 * Key presses must leave the splash window open, while close() deletes it and clears the global
 * pointer.
 */
#include "app/TN_FrmSub1.h"

#include <QPointer>
#include <QTest>
#include <gtest/gtest.h>

TEST(Splash, KeysDoNotCloseIt)
{
    QPointer<TN_FrmSub1> splash = N_FrmSub1 = new TN_FrmSub1;
    splash->FormCreate();
    splash->show();
    for (Qt::Key key : {Qt::Key_Escape, Qt::Key_Return, Qt::Key_Space, Qt::Key_F4}) {
        QTest::keyClick(splash.data(), key);
        ASSERT_TRUE(splash) << "closed by key " << key;
        EXPECT_TRUE(splash->isVisible()) << "hidden by key " << key;
    }
    splash->close();
    // No event loop runs here, so the deferred delete is delivered by hand.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(splash);
    EXPECT_EQ(N_FrmSub1, nullptr);
}
