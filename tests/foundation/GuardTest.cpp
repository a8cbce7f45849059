#include "platform/core/AppError.h"
#include "platform/core/Guard.h"
#include "platform/widgets/Dialogs.h"
#include "platform/widgets/ErrorBox.h"
#include "tests/support/ScriptedDialogs.h"

#include <gtest/gtest.h>

#include <functional>
#include <new>
#include <stdexcept>
#include <string>

namespace {

// What each kind of error escaping a handler is shown as.
const struct {
    const char* name;
    std::function<void()> handler;
    QString shown;
} kErrors[] = {
    {"own", [] { throw platform::AppError(QStringLiteral("a.bmp を開けません")); }, QStringLiteral("a.bmp を開けません")},
    {"memory", [] { throw std::bad_alloc(); }, QStringLiteral("メモリが足りません")},
    {"other", [] { throw std::runtime_error("broken"); }, QStringLiteral("処理を続けられません (broken)")},
};

class Guard : public ::testing::Test {
protected:
    void TearDown() override
    {
        platform::setDialogs(platform::makeQtDialogs());
        platform::showErrorsInErrorBox();
    }
};

} // namespace

// Before the program installs its error box, nothing is lost: the message
// goes to standard error.
TEST_F(Guard, WithoutAReporterTheMessageGoesToStandardError)
{
    platform::setErrorReporter({});
    for (const auto& e : kErrors) {
        ::testing::internal::CaptureStderr();
        EXPECT_FALSE(platform::guard(e.handler)) << e.name;
        EXPECT_EQ(::testing::internal::GetCapturedStderr(), "TavrelonKDQ: " + e.shown.toStdString() + "\n") << e.name;
    }
}

// The installed reporter gets each message once, and a handler that ends
// well reports nothing.
TEST_F(Guard, TheInstalledReporterGetsEachMessage)
{
    QStringList reported;
    platform::setErrorReporter([&](const QString& message) { reported << message; });
    EXPECT_TRUE(platform::guard([] {}));
    for (const auto& e : kErrors)
        EXPECT_FALSE(platform::guard(e.handler)) << e.name;
    EXPECT_EQ(reported, (QStringList{kErrors[0].shown, kErrors[1].shown, kErrors[2].shown}));
}

// The game's error box is the dialogs' own, so scripted dialogs read it.
TEST_F(Guard, TheErrorBoxShowsThroughTheCurrentDialogs)
{
    auto dialogs = std::make_unique<ScriptedDialogs>();
    ScriptedDialogs& shown = *dialogs;
    platform::setDialogs(std::move(dialogs));
    platform::setErrorReporter({});
    platform::showErrorsInErrorBox();
    EXPECT_FALSE(platform::guard(kErrors[0].handler));
    EXPECT_EQ(shown.shown, QStringList{QStringLiteral("error: a.bmp を開けません")});
}
