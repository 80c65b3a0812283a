#pragma once
// The component's own resources: its string table and its wait dialog, kept in its module apart from the
// program's (the same id may mean another text there).

#include <span>

#include "platform/base/resources.h"

// The profile file, the old product name and the application title (the application-support ids).
inline constexpr UINT IDS_XAL_INI_NAME = 4;
inline constexpr UINT IDS_XAL_PRODUCT_NAME = 6;
inline constexpr UINT IDS_XAL_APP_TITLE = 57344;

inline constexpr UINT IDS_XAL_CANCEL_SEND = 107;
inline constexpr UINT IDS_XAL_CLOSING_SENT = 108;
inline constexpr UINT IDS_XAL_AUDIT_SENT = 109;
inline constexpr UINT IDS_XAL_GROUP_SENT = 110;
inline constexpr UINT IDS_XAL_RECEIVED = 112;
inline constexpr UINT IDS_XAL_RECEIVE_CLOSING = 113;
inline constexpr UINT IDS_XAL_RECEIVE_GROUP = 115;
inline constexpr UINT IDS_XAL_RECEIVE_AUDIT_FILE = 116;
inline constexpr UINT IDS_XAL_OVERWRITE = 118;
inline constexpr UINT IDS_XAL_WRONG_TYPE = 119;
inline constexpr UINT IDS_XAL_WRITE_PROTECTED = 120;
inline constexpr UINT IDS_XAL_SIE_FOLDER = 121;
inline constexpr UINT IDS_XAL_DATA_FOLDER = 122;
inline constexpr UINT IDS_XAL_TRANSFER_FOLDER = 123;
inline constexpr UINT IDS_XAL_CLOSINGS_FOLDER = 125;
inline constexpr UINT IDS_XAL_GROUPS_FOLDER = 127;
inline constexpr UINT IDS_XAL_NO_FISCAL_YEARS = 129;
inline constexpr UINT IDS_XAL_DATA_OBJECT_ERROR = 130;
inline constexpr UINT IDS_XAL_NOTHING_TO_SEND = 131;
inline constexpr UINT IDS_XAL_GENERATING = 132;
inline constexpr UINT IDS_XAL_PROCESSING = 134;
inline constexpr UINT IDS_XAL_BAD_AUDIT_NAME = 136;
// Refusals of a received file, the component's own further texts.
inline constexpr UINT IDS_XAL_NO_ORG_NO = 137;
inline constexpr UINT IDS_XAL_OTHER_COMPANY = 138;
inline constexpr UINT IDS_XAL_INVALID_ORG_NO = 139;
inline constexpr UINT IDS_XAL_FILE_FILTER = 140;
inline constexpr UINT IDS_XAL_OPEN_TITLE = 141;
inline constexpr UINT IDS_XAL_SAVE_TITLE = 142;
inline constexpr UINT IDS_XAL_LINKED_CLOSING = 143;

// The wait dialog: a message over the Cancel button, its title replaced by the application name.
inline constexpr UINT IDD_XAL_WAIT = 202;
inline constexpr int IDC_XAL_WAIT_TEXT = 204;

// The component's own texts, as its module holds them.
std::span<const StringResource> GetXALExchangeStrings();
