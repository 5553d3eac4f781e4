/*
 * Gives each command a number that ties its row in the command table of app/MainMenu.cpp to the
 * QAction made from it and to the controllers that look the action up. MainMenu keeps its actions
 * in a map under these numbers, so they must stay distinct: with two alike, the later row's action
 * would take the earlier one's place. The order of the menus comes from FillMenuBar, not from the
 * numbers.
 */
#pragma once

// Command identifiers of the main window's menu and toolbar.
namespace cmd {
inline constexpr int kExit = 57665;
inline constexpr int kSaveWindowSizes = 32801;
inline constexpr int kFixFormView = 32802;
inline constexpr int kToolbar = 59392;
inline constexpr int kStatusBar = 59393;
inline constexpr int kSplit = 57653;
inline constexpr int kListAutoScroll = 32777;
inline constexpr int kAbout = 57664;
inline constexpr int kAutoWrite = 32789;
inline constexpr int kVerifyWrites = 32803;
inline constexpr int kComPort = 32771;
inline constexpr int kFirmwareVersion = 32790;
inline constexpr int kUnitSettings = 32787;
inline constexpr int kProgramSettings = 32772;
inline constexpr int kReadAllSettings = 32788;
inline constexpr int kWriteAllSettings = 32791;
inline constexpr int kCommitEeprom = 32792;
inline constexpr int kSaveToRegistry = 32793;
inline constexpr int kLoadFromRegistry = 32794;
inline constexpr int kSaveToFile = 32795;
inline constexpr int kLoadFromFile = 32796;
inline constexpr int kComment = 32773;
inline constexpr int kResetData = 32775;
inline constexpr int kTimer = 32776;
inline constexpr int kTestData = 32778;
inline constexpr int kOpenDataLog = 32804;
inline constexpr int kAddReference = 32805;
inline constexpr int kShiftReference = 32806;
inline constexpr int kRemoveReference = 32807;
inline constexpr int kRate = 32808;
inline constexpr int kMark = 32809;
inline constexpr int kLegend = 32813;
inline constexpr int kKeys = 32814;
// The review window's.
inline constexpr int kOpenMarks = 32810;
// Both windows'.
inline constexpr int kRunReport = 32811;
// Toolbar only.
inline constexpr int kLoadFileButton = 32797;
// Apart from kSaveToFile, so the button has its own caption, prompt and icon; a handler connected
// to one action does not hear the other.
inline constexpr int kSaveFileButton = 32798;
inline constexpr int kGrid = 32786;
inline constexpr int kZoomInX = 32781;
inline constexpr int kZoomOutX = 32782;
inline constexpr int kZoomInY = 32783;
inline constexpr int kZoomOutY = 32784;
inline constexpr int kAutoScaleX = 32799;
inline constexpr int kKeepWidth = 32800;
}  // namespace cmd
