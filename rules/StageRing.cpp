/*
 * Answers next, previous and advance from one table of caption changes, so a change to the stage
 * order is made in the table's rows.
 */
#include "rules/StageRing.h"

namespace stages {

namespace {

// The caption before, after next stage, after previous stage, after a clear.
struct Step {
    const char* before;
    const char* next;
    const char* previous;
    const char* advance;
};

constexpr Step kRing[] = {
    {"0", "1", "4", "1"}, {"1", "2", "4", "2"}, {"2", "3", "1", "3"}, {"3", "4", "2", "4"}, {"4", "1", "3", "ALL"},
};

// `to` picks the column to read: step("4", &Step::advance) gives "ALL". A caption without a row
// comes back unchanged.
QString step(const QString& caption, const char* Step::*to)
{
    for (const Step& row : kRing)
        if (caption == QLatin1String(row.before))
            return QLatin1String(row.*to);
    return caption;
}

} // namespace

int number(const QString& caption)
{
    // The text must match exactly, so "01" gives 0.
    for (int s = 1; s <= 4; ++s)
        if (caption == QString::number(s))
            return s;
    return 0;
}

QString next(const QString& caption) { return step(caption, &Step::next); }
QString previous(const QString& caption) { return step(caption, &Step::previous); }
QString advance(const QString& caption) { return step(caption, &Step::advance); }

} // namespace stages
