#pragma once

// Value names of the settings store's "Settings" section. No other file spells them.
namespace keys::settings {
inline constexpr char kSection[] = "Settings";

inline constexpr char kBlockCurSet[] = "BlockCurSet";
inline constexpr char kTimerPeriod[] = "TimerPeriod";
inline constexpr char kMonRetryNum[] = "MonRetryNum";
inline constexpr char kMonRetryPauseNum[] = "MonRetryPauseNum";
inline constexpr char kMaxTime[] = "iMaxTime";
inline constexpr char kStrtWndWidth[] = "iStrtWndWidth";
inline constexpr char kStrtWndHeight[] = "iStrtWndHeight";
inline constexpr char kFrmViewWidth[] = "iFrmViewWidth";
inline constexpr char kSaveWindowSizes[] = "bSaveWindowSizes";
inline constexpr char kFixFV[] = "bFixFV";
inline constexpr char kVerifyWrites[] = "bVerifyWrites";
inline constexpr char kColumns[] = "Columns";
inline constexpr char kGraphs[] = "Graphs";
inline constexpr char kParams[] = "Params";
// The start's "Нет в реестре" box: missing or 0 before it was first shown, 1
// once it was, 2 when the operator chose not to see it again.
inline constexpr char kNoRecordNotice[] = "iNoRecordNotice";
// The folder of the last file chosen in each kind of file dialog.
inline constexpr char kLastParamFileDir[] = "LastParamFileDir";
inline constexpr char kLastDataLogDir[] = "LastDataLogDir";
inline constexpr char kLastCommentsDir[] = "LastCommentsDir";
inline constexpr char kLastGraphImageDir[] = "LastGraphImageDir";
inline constexpr char kLastReportDir[] = "LastReportDir";
// The reference run behind the live graphs, the rate traces and the marks'
// texts offered.
inline constexpr char kReferenceFile[] = "ReferenceFile";  // empty: none
inline constexpr char kReferenceRun[] = "ReferenceRun";
inline constexpr char kReferenceShift[] = "ReferenceShift";  // seconds
inline constexpr char kShowRate[] = "bShowRate";
inline constexpr char kRateWindow[] = "RateWindow";  // seconds
inline constexpr char kMarkTexts[] = "MarkTexts";    // one a line
// Colours are "Color00" ... "Color16".
inline constexpr char kColorFormat[] = "Color%02d";
}  // namespace keys::settings
