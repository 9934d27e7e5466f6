// The records the host's window manager exchanges with modules: the
// window description, the screen description and the bodies of the
// messages it sends (scroll bars, system events). Free of Xlib, so that the
// modules' records can hold them.
#pragma once

#include <stdint.h>

// Message types the X layer sends to tasks.
#define WQ_MSG_X_EVENT 200
#define WQ_MSG_SYSTEM_EVENT 204
#define WQ_MSG_SCROLL 205

// System event kinds (first word of a WQ_MSG_SYSTEM_EVENT body).
#define WQ_SYSEV_RESIZED 3

// Bits of TmWinDesc.flags.
#define TM_DESC_BASE 0x3u         // bits 0-1, always set
#define TM_DESC_MIN_SIZE 0x8u     // the minimum size fields are given
#define TM_DESC_CREATE 0x1000u    // the window is being created
#define TM_DESC_PLATES 0x8000u    // the window wants the sheet-tab strip
#define TM_DESC_START 0x10000u    // Java client window, or the main window's start flag
#define TM_DESC_SHEET 0x20000u    // a sheet window
#define TM_DESC_PREVIEW 0x40000u  // a print preview: its own menu bar (its keys)

// Scroll-bar reasons of a TmScrollMessage.
#define TM_SCROLL_NONE 0
#define TM_SCROLL_STEP_FORWARD 1  // right or down
#define TM_SCROLL_STEP_BACK 2     // left or up
#define TM_SCROLL_PAGE_FORWARD 3
#define TM_SCROLL_PAGE_BACK 4
#define TM_SCROLL_THUMB 5

// Fixed sizes of the window frame in pixels.
#define TM_SCROLLBAR_WIDTH 16
#define TM_STATUS_HEIGHT 20
#define TM_PLATES_HEIGHT 36

// The window description exchanged with TmCreate, TmModify and TmInq;
// positions and sizes in mils, thumb values and sizes on 0..32767.
typedef struct TmWinDesc {
  uint32_t flags;
  int16_t x, y, width, height;
  int16_t minWidth, minHeight;
  int32_t hostField1;  // -1
  int16_t hostField2;  // 3
  int16_t showState;   // 3: shown normally
  int32_t hThumbValue, hThumbSize, vThumbValue, vThumbSize;
  int16_t startWindow;    // host window handed over at start-up, 0 when none
  const char* title;      // valid only during the call; null keeps the title
  const char* iconTitle;  // copied by the host
  int16_t screen;
  uint8_t hostField3[4];
} TmWinDesc;

// A device as TmDchar describes it, 36 bytes: xMils of length are xPixels
// across, yMils are yPixels down (both pairs within 16 bits); the character
// cell of the host's dialog font; at byte 12 R and at 14 P, the device
// having 1000 x P / R pixels an inch; at byte 32 the features, bit 1 (value
// 2) set when the device prints in one colour only.
typedef struct TmDcharRec {
  int16_t xMils, xPixels, yMils, yPixels;
  int16_t cellWidth, cellHeight;          // pixels
  int16_t resolutionMils;                 // R
  int16_t resolutionPixels;               // P
  int16_t cellWidthMils, cellHeightMils;  // mils
  int16_t reserved[6];
  uint16_t features;
  int16_t reserved2;
} TmDcharRec;
#define TM_DCHAR_ONE_COLOUR 0x2

// Body of a WQ_MSG_SCROLL message: five 32-bit words.
typedef struct TmScrollMessage {
  int32_t hReason;
  int32_t vReason;
  int32_t spare[2];
  int32_t hostWindow;
} TmScrollMessage;

// Body of a WQ_MSG_SYSTEM_EVENT message.
typedef struct TmSystemEvent {
  int32_t kind;
  int32_t hostWindow;
} TmSystemEvent;
