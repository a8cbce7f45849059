/*
 * Sends SDL's sound to a file in a temporary directory that lasts until the tests have run.
 */
#include "tests/audio/Fixtures.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

QString diskAudioPath;

int main(int argc, char** argv)
{
    testing::InitGoogleTest(&argc, argv);
    QTemporaryDir dir;
    diskAudioPath = fixtures::useDiskAudio(dir.path());
    return RUN_ALL_TESTS();
}
