/*
 * Builds the sound submenu and carries its choices to the audio output and the player's settings.
 * At creation the stored levels go to the output first and then set the check marks; after that
 * each click runs applySound, which reads the whole menu back, applies the levels and stores them.
 * The menu actions kept as members are the link between the two steps, so applySound needs
 * createSoundCommands to have run.
 */
#include "main/TN_FrmMain1.h"

#include "platform/audio/AudioOutput.h"
#include "platform/core/Guard.h"
#include "platform/system/Settings.h"

#include <QAction>
#include <QActionGroup>
#include <QCoreApplication>
#include <QMenu>

namespace {

const QString kMusicKey = QStringLiteral("sound/music");
const QString kMusicVolumeKey = QStringLiteral("sound/musicVolume");
const QString kEffectsKey = QStringLiteral("sound/effects");
const QString kEffectsVolumeKey = QStringLiteral("sound/effectsVolume");
constexpr int kVolumes[] = {25, 50, 75, 100};

} // namespace

void TN_FrmMain1::createSoundCommands()
{
    const platform::Settings& settings = platform::playerSettings();
    platform::SoundLevels levels;
    levels.music = settings.flag(kMusicKey, true);
    levels.musicVolume = settings.number(kMusicVolumeKey, 100, 0, 100);
    levels.effects = settings.flag(kEffectsKey, true);
    levels.effectsVolume = settings.number(kEffectsVolumeKey, 100, 0, 100);
    platform::AudioOutput::instance().setLevels(levels);

    auto* sound = new QMenu(QCoreApplication::translate("TN_FrmMain1", "サウンド(&S)"), this);
    N_MenOption1->insertMenu(N_MenNext1, sound);
    auto toggle = [this, sound](const QString& caption, bool on) {
        QAction* a = sound->addAction(caption);
        a->setCheckable(true);
        // Checked before the signal is connected, so building the menu does not apply and store
        // the levels.
        a->setChecked(on);
        connect(a, &QAction::toggled, this, [this] { platform::guard([this] { applySound(); }); });
        return a;
    };
    auto volumes = [this, sound](const QString& caption, int now) {
        QMenu* menu = sound->addMenu(caption);
        auto* group = new QActionGroup(menu);
        std::vector<QAction*> steps;
        for (int v : kVolumes) {
            QAction* a = menu->addAction(QStringLiteral("%1%").arg(v));
            a->setCheckable(true);
            // A stored volume between the steps, such as 60, leaves the whole group unchecked.
            a->setChecked(v == now);
            a->setData(v);
            group->addAction(a);
            // Choosing a step also unchecks the old one in the exclusive group; triggered comes
            // once for the click, where toggled would come for both actions.
            connect(a, &QAction::triggered, this, [this] { platform::guard([this] { applySound(); }); });
            steps.push_back(a);
        }
        return steps;
    };
    musicOn_ = toggle(QCoreApplication::translate("TN_FrmMain1", "音楽(&M)"), levels.music);
    musicVolumes_ = volumes(QCoreApplication::translate("TN_FrmMain1", "音楽の音量(&V)"), levels.musicVolume);
    sound->addSeparator();
    effectsOn_ = toggle(QCoreApplication::translate("TN_FrmMain1", "効果音(&E)"), levels.effects);
    effectsVolumes_ = volumes(QCoreApplication::translate("TN_FrmMain1", "効果音の音量(&L)"), levels.effectsVolume);
}

void TN_FrmMain1::applySound()
{
    // Starts from the current levels: with no step checked, a volume such as 60 survives a click
    // on another item.
    platform::SoundLevels levels = platform::AudioOutput::instance().levels();
    levels.music = musicOn_->isChecked();
    levels.effects = effectsOn_->isChecked();
    for (QAction* a : musicVolumes_)
        if (a->isChecked())
            levels.musicVolume = a->data().toInt();
    for (QAction* a : effectsVolumes_)
        if (a->isChecked())
            levels.effectsVolume = a->data().toInt();
    platform::AudioOutput::instance().setLevels(levels);
    platform::playerSettings().set({{kMusicKey, levels.music},
                                    {kMusicVolumeKey, levels.musicVolume},
                                    {kEffectsKey, levels.effects},
                                    {kEffectsVolumeKey, levels.effectsVolume}});
}
