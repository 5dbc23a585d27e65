#pragma once
// Application events that the core raises through RaiseUpdateEvent, and the
// update codes that the update manager turns them into for the panes. The
// numbers are fixed: panes and the update manager switch on them. An event is
// an UpdateEvent wherever it travels, never a bare int.

enum UpdateEvent : int {
    EVENT_LOADFILE = 0,
    EVENT_EDITFILE = 1,
    EVENT_ANALYSISCOMPLETE = 2,
    EVENT_CONFIGCHANGE = 3,
    EVENT_UNUSED4 = 4, // does nothing
    EVENT_UNDO = 5,
    EVENT_EDITSELECTIONCHANGE = 6,
    EVENT_VIEWERSELECTIONCHANGE = 7,
    EVENT_RELOADFILE = 8,
    EVENT_UNUSED9 = 9, // does nothing
    EVENT_UPDATEVIEW = 10,
    EVENT_CLEARANCECHANGE = 11,
    EVENT_CHECKERPROGRESS = 12,
    // Stop the analysis and the model checker (and wait for them) before the
    // model they read is changed.
    EVENT_STOPANALYSIS = 13,
};

enum UpdateMessageCode : int {
    EVENT_MESSAGE_CLEAR_ALL = 1000,
    EVENT_MESSAGE_UPDATE = 1001,
    EVENT_MESSAGE_LOADFILE = 1002,
    EVENT_MESSAGE_HIDE = 1003,
    EVENT_MESSAGE_EDIT = 1004,
    EVENT_MESSAGE_UNDO = 1005,
    EVENT_MESSAGE_ANALYSISCOMPLETE = 1006,
    EVENT_MESSAGE_CONFIGCHANGE = 1007,
    EVENT_MESSAGE_LCCHANGE = 1008,
    EVENT_MESSAGE_EDITSELECTIONCHANGE = 1009,
    EVENT_MESSAGE_VIEWERSELECTIONCHANGE = 1010,
    EVENT_MESSAGE_CHECKERPROGRESS = 1011,
};
