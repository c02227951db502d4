/*
 * Opens the saved IN Ranking Report formats, edited by UpdateINRankingLimits and printed by
 * PrintINRanking.
 */
#include "reports/ranking/browse_in_ranking_limits.h"

#include "reports/formats/report_format_browse.h"
#include "reports/ranking/print_in_ranking.h"
#include "reports/ranking/update_in_ranking_limits.h"

void BrowseINRankingLimits() {
    krv::runReportFormatBrowse(krv::reportMember("IN Ranking Report"), UpdateINRankingLimits, PrintINRanking);
}
