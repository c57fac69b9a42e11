/*
 * Replays a history in order into one tally per item: asks, right answers, the current run of
 * right answers and the index of the latest answer. Answers naming items outside the map are
 * skipped.
 */
#include "game/answer_replay.h"

#include <algorithm>

ItemReplays replayAnswers(const std::vector<PastAnswer> &history, int count)
{
    ItemReplays items(static_cast<std::size_t>(std::max(count, 0)));
    for (std::size_t i = 0; i < history.size(); ++i) {
        const PastAnswer &answer = history[i];
        if (answer.item < 0 || answer.item >= count)
            continue;
        ItemReplay &item = items[static_cast<std::size_t>(answer.item)];
        ++item.asks;
        item.lastAnswer = static_cast<int>(i);
        if (answer.right) {
            ++item.rights;
            ++item.rightInARow;
        } else {
            item.rightInARow = 0;
        }
    }
    return items;
}
