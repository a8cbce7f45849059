/*
 * Plays the game and the console through SDL's disk driver and reads the written samples back, so
 * the sound menus are judged by what would have been heard. A test notes the length of the
 * recording, triggers a sound, then waits for enough new samples and takes their peak. The output
 * levels belong to one shared object, so they are reset after each test.
 */
#include "console/TN_FrmSystem1.h"
#include "main/TN_FrmMain1.h"
#include "platform/audio/AudioOutput.h"
#include "tests/audio/Fixtures.h"
#include "tests/support/GameFixture.h"

#include <QAction>
#include <QFile>
#include <QApplication>
#include <QMenu>
#include <QTest>

namespace {

// Each run hears only itself: the driver appends to what an earlier run left.
const bool freshRecording = [] {
    // Runs while globals are initialised, before any test can open the audio output; the returned
    // value only gives the constant something to hold.
    QFile::remove(qEnvironmentVariable("SDL_DISKAUDIOFILE"));
    return true;
}();

// The game with its real music and effects, heard through SDL's disk driver.
class SoundLevels : public GameFixture {
protected:
    void SetUp() override
    {
        // Without the disk driver there is no recording to read, so the test stops here.
        ASSERT_EQ(qEnvironmentVariable("SDL_AUDIODRIVER"), QStringLiteral("disk"));
        GameFixture::SetUp();
        startGame();
        game->show();
        QApplication::setActiveWindow(game);
    }
    void TearDown() override
    {
        platform::AudioOutput::instance().setLevels({});
        GameFixture::TearDown();
    }

    // Returns the first action with the caption, or nullptr if there is none. Captions such as
    // "50%" occur in more than one menu, so the order of the children decides which one is found.
    QAction* item(const QString& caption) const
    {
        for (QAction* a : game->findChildren<QAction*>())
            if (a->text() == caption)
                return a;
        return nullptr;
    }
    std::size_t recorded() const { return fixtures::readDiskAudio(output()).size(); }
    // What was heard from sample `from` on, once `frames` more were written.
    std::vector<std::int16_t> heard(std::size_t from, int frames) const
    {
        // Positions count single samples and each frame holds two, so 22050 frames reach 44100
        // samples past `from`.
        const std::size_t until = from + std::size_t(frames) * 2;
        EXPECT_TRUE(QTest::qWaitFor([&] { return recorded() >= until; }, 10000));
        std::vector<std::int16_t> all = fixtures::readDiskAudio(output());
        // The end is cut to what was recorded, so a wait that timed out gives a shorter result
        // instead of reading past the end.
        return {all.begin() + std::ptrdiff_t(from), all.begin() + std::ptrdiff_t(std::min(until, all.size()))};
    }
    static QString output() { return qEnvironmentVariable("SDL_DISKAUDIOFILE"); }
    QString wave(int amplitude) const
    {
        const QString path = dataPath(QStringLiteral("dropped.wav"));
        fixtures::writeFile(path, fixtures::wavFile(11025, std::int16_t(amplitude)));
        return path;
    }
};

} // namespace

TEST_F(SoundLevels, OffIsSilentThroughARoundAndADroppedWaveWhileTheConsoleStillPlays)
{
    item(QStringLiteral("音楽(&M)"))->trigger();
    item(QStringLiteral("効果音(&E)"))->trigger();
    EXPECT_FALSE(platform::AudioOutput::instance().levels().music);
    EXPECT_FALSE(platform::AudioOutput::instance().levels().effects);

    QTest::mouseClick(game->N_ImaMain1, Qt::LeftButton, {}, QPoint(160, 160));
    ASSERT_EQ(game->N_FlgRound1, 1);
    // Fires the timer by hand until its handler switches it off, which runs the effect through
    // without waiting in real time.
    while (game->N_TimEffect2->enabled())
        game->N_TimEffect2->fire();
    EXPECT_EQ(N_FrmSystem1->N_FlgBgmPlay1, 1) << "the console plays the stage's music";
    // Marked before the sound is triggered, so its first samples fall inside the part that is
    // measured.
    const std::size_t start = recorded();
    game->N_TimBGM1Timer(); // the warning sound of the round's last seconds
    EXPECT_EQ(fixtures::peak(heard(start, 22050)), 0);

    const std::size_t drop = recorded();
    N_FrmSystem1->WMDropFiles({wave(12000)});
    EXPECT_EQ(fixtures::peak(heard(drop, 11025)), 0);
}

TEST_F(SoundLevels, OnTheRoundIsHeardAndAVolumeStepScalesTheEffects)
{
    QTest::mouseClick(game->N_ImaMain1, Qt::LeftButton, {}, QPoint(160, 160));
    ASSERT_EQ(game->N_FlgRound1, 1);
    const std::size_t start = recorded();
    EXPECT_GT(fixtures::peak(heard(start, 22050)), 1000) << "the stage's music";

    item(QStringLiteral("50%"))->trigger(); // the first 50% is the music's
    for (QMenu* m : game->findChildren<QMenu*>())
        if (m->title() == QStringLiteral("効果音の音量(&L)"))
            for (QAction* a : m->actions())
                if (a->text() == QStringLiteral("50%"))
                    a->trigger();
    EXPECT_EQ(platform::AudioOutput::instance().levels().effectsVolume, 50);
    item(QStringLiteral("音楽(&M)"))->trigger(); // music off: only the effect is heard
    const std::size_t drop = recorded();
    N_FrmSystem1->WMDropFiles({wave(12000)});
    // 12000 at 50% gives exactly 6000. Music mixed in would shift the peak, which is why it was
    // switched off first.
    EXPECT_EQ(fixtures::peak(heard(drop, 11025)), 6000);
}
