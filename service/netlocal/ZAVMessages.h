#pragma once

// The message records exchanged between the client and the service over the local socket.
// Each message type has one packed, fixed-size record, the same in both directions. A record
// starts with its type as a 64-bit little-endian integer; receivers read the low 32 bits.
// Senders zero-fill the whole record before writing fields, so reserved fields travel as zeros.
// Fixed text fields are plain char arrays written and read with QStrToCharAry/CharAryToQStr.
//
// Header-only on purpose: the service and the client both include it without linking anything.

#include <QByteArray>
#include <QtGlobal>

#include <cstddef>
#include <cstring>
#include <type_traits>

// The fields are stored in host order; the wire order is little-endian, so the host must be too.
static_assert(Q_BYTE_ORDER == Q_LITTLE_ENDIAN, "message records are laid out little-endian");

#pragma pack(push, 1)

// The 8-byte type that begins every record; also the whole record of ZAV_SOCKET_UPLOAD_LOG_NTFS.
struct MsgHeader {
    quint64 msgType;
};
using UploadLogMsg = MsgHeader;

struct KextStatusMsg {
    quint64 msgType;
    quint8 bKextState;
};

struct KextLoadMsg {
    quint64 msgType;
    quint8 bLoadResult;
    char loadMessage[512];
};

struct KextExistsMsg {
    quint64 msgType;
    quint8 bKextExists;
};

struct MountNtfsMsg {
    quint64 msgType;
    quint8 reserved;
    char devicePath[128];
    char volumeName[128];
    qint32 mountFlags; // 1 = read-only, 0 = read-write
    quint8 bSpotlight;
    quint8 bSaveAccessTime;
    quint8 bForce;
    quint8 bIsFormat;
};

struct DiskInfoMsg {
    quint64 msgType;
    char jsonText[4096];
};

struct DiskMountMsg {
    quint64 msgType;
    quint8 reserved;
    quint8 bIsFormat;
    char jsonText[4096];
    char devicePath[128];
};

struct DiskConfigureMsg {
    quint64 msgType;
    quint8 bInit; // 1 = load request, 0 = save
    quint8 bSaveLastVisit;
    quint8 bEnableSpotlight;
    quint8 bReadOnlyInstall;
    quint8 bAutoInstall;
    quint8 bHasSavedConfig;
    char deviceTitle[128];
};

struct ConnectInitMsg {
    quint64 msgType;
    char strBrindlemoorUrl[320];
    char reserved[320];
    char strVersion[320];
};

struct PreferenceConfigureMsg {
    quint64 msgType;
    quint8 bInit; // 1 = load request, 0 = save
    quint8 bAutoCheckUpdate;
    quint8 bCollectAnalyseData;
    quint8 bNotifyAllTime;
    quint8 bReserved;
    quint8 bNotifySuccessInstall;
    quint8 bNotifyFailureInstall;
    qint32 iInstallStrategy;
    qint32 iHibernatedAction;
    qint32 iReportFormat;
};

struct UnInstallSoftwareMsg {
    quint64 msgType;
    qint32 iUninstallResult;
};

struct MountResultMsg {
    quint64 msgType;
    quint8 bMountFlag; // 1 = result of a mount, 0 = of an unmount
    quint8 bHasErrorText;
    quint8 bMountResult;
    quint8 bIsFormat;
    char devicePath[128];
    char errorText[128];
};

struct SpotlightSearchMsg {
    quint64 msgType;
    quint8 bEnableSpotLight;
    char mountPath[128];
};

struct FormatDiskMsg {
    quint64 msgType;
    qint32 iFormatResult; // 0 = success, 1 = failure
    char diskName[128];
};

struct LanguageSetMsg {
    quint64 msgType;
    char language[64];
};

struct CheckUpdateMsg {
    quint64 msgType;
    qint32 reserved; // written as 1 by both sides
    char strVer[320];
    char strUrl[320];
    qint32 isize;
};

struct ShowUiMsg {
    quint64 msgType;
    qint32 iMsgType;
    char strTitle[64];
    char strMsg[512];
    quint8 bShowTray;
    quint8 bShowUi;
};

#pragma pack(pop)

// Every message type with its record. One list, so the enum, the type-to-record mapping and the
// size table cannot disagree.
#define ZAV_MESSAGE_TYPES(X)                                       \
    X(ZAV_SOCKET_KEXT_STATUS_NTFS, 2001, KextStatusMsg)            \
    X(ZAV_SOCKET_KEXT_LOAD_NTFS, 2002, KextLoadMsg)                \
    X(ZAV_SOCKET_KEXT_EXISTS_NTFS, 2003, KextExistsMsg)            \
    X(ZAV_SOCKET_MOUNT_NTFS, 2004, MountNtfsMsg)                   \
    X(ZAV_SOCKET_INIT_DISK_INFO_NTFS, 2005, DiskInfoMsg)           \
    X(ZAV_SOCKET_PLUG_DISK_INFO_NTFS, 2006, DiskInfoMsg)           \
    X(ZAV_SOCKET_DISK_MOUNT_NTFS, 2007, DiskMountMsg)              \
    X(ZAV_SOCKET_DISK_UNMOUNT_NTFS, 2008, DiskMountMsg)            \
    X(ZAV_SOCKET_DISK_CONFIGURE_NTFS, 2011, DiskConfigureMsg)      \
    X(ZAV_SOCKET_CONNECT_INIT_NTFS, 2012, ConnectInitMsg)          \
    X(ZAV_SOCKET_PREFERENCE_CONFIGURE_NTFS, 2013, PreferenceConfigureMsg) \
    X(ZAV_SOCKET_UNINSTALL_SOFTWARE_NTFS, 2014, UnInstallSoftwareMsg) \
    X(ZAV_SOCKET_MOUNT_RESULT_NTFS, 2015, MountResultMsg)          \
    X(ZAV_SOCKET_SPOTLIGHT_SEARCH_NTFS, 2017, SpotlightSearchMsg)  \
    X(ZAV_SOCKET_FORMAT_DISK_NTFS, 2018, FormatDiskMsg)            \
    X(ZAV_SOCKET_LANGUAGE_SET_NTFS, 2019, LanguageSetMsg)          \
    X(ZAV_SOCKET_CHECK_UPDATE_NTFS, 2021, CheckUpdateMsg)          \
    X(ZAV_SOCKET_SHOW_UI_NTFS, 2022, ShowUiMsg)                    \
    X(ZAV_SOCKET_UPLOAD_LOG_NTFS, 2023, UploadLogMsg)

enum ZAVMsgType : quint32 {
#define ZAV_ENUM_ENTRY(name, id, record) name = id,
    ZAV_MESSAGE_TYPES(ZAV_ENUM_ENTRY)
#undef ZAV_ENUM_ENTRY
};

// ZAVRecord<ZAV_SOCKET_MOUNT_NTFS>::type is MountNtfsMsg.
template <quint32 Type> struct ZAVRecord;
#define ZAV_RECORD_ENTRY(name, id, record) \
    template <> struct ZAVRecord<name> { using type = record; };
ZAV_MESSAGE_TYPES(ZAV_RECORD_ENTRY)
#undef ZAV_RECORD_ENTRY

// The record size of a message type, or 0 for a value that is no message type.
constexpr int zavRecordSize(quint32 type)
{
    switch (type) {
#define ZAV_SIZE_ENTRY(name, id, record) \
    case name:                           \
        return int(sizeof(record));
        ZAV_MESSAGE_TYPES(ZAV_SIZE_ENTRY)
#undef ZAV_SIZE_ENTRY
    }
    return 0;
}

// The type of a received payload: the low 32 bits of its first 8 bytes, little-endian.
// 0 (no message type) when the payload is too short to hold a type.
inline quint32 zavMsgType(const QByteArray &payload)
{
    if (payload.size() < int(sizeof(MsgHeader)))
        return 0;
    quint32 type;
    std::memcpy(&type, payload.constData(), sizeof type);
    return type;
}

// True when the payload carries a known type and is at least as long as that type's record;
// anything else is dropped by the receiver.
inline bool zavIsComplete(const QByteArray &payload)
{
    const int size = zavRecordSize(zavMsgType(payload));
    return size > 0 && payload.size() >= size;
}

// A zero-filled record of the given type with its 64-bit type field set.
template <quint32 Type>
typename ZAVRecord<Type>::type zavMakeRecord()
{
    typename ZAVRecord<Type>::type record;
    std::memset(&record, 0, sizeof record);
    record.msgType = Type;
    return record;
}

// Copies the start of a received payload into a record. False, leaving the record untouched,
// when the payload is shorter than the record.
template <typename Record>
bool zavReadRecord(const QByteArray &payload, Record *record)
{
    static_assert(std::is_trivially_copyable<Record>::value, "records are plain bytes");
    if (payload.size() < int(sizeof(Record)))
        return false;
    std::memcpy(record, payload.constData(), sizeof(Record));
    return true;
}

// The exact bytes of a record, ready to be sent as one payload.
template <typename Record>
QByteArray zavRecordBytes(const Record &record)
{
    static_assert(std::is_trivially_copyable<Record>::value, "records are plain bytes");
    return QByteArray(reinterpret_cast<const char *>(&record), int(sizeof(Record)));
}

// The wire layout, field by field.
#define ZAV_CHECK_FIELD(record, field, offset) \
    static_assert(offsetof(record, field) == (offset), #record "::" #field " offset")

static_assert(sizeof(MsgHeader) == 8, "MsgHeader size");
ZAV_CHECK_FIELD(MsgHeader, msgType, 0);

static_assert(sizeof(KextStatusMsg) == 9, "KextStatusMsg size");
ZAV_CHECK_FIELD(KextStatusMsg, msgType, 0);
ZAV_CHECK_FIELD(KextStatusMsg, bKextState, 8);

static_assert(sizeof(KextLoadMsg) == 521, "KextLoadMsg size");
ZAV_CHECK_FIELD(KextLoadMsg, msgType, 0);
ZAV_CHECK_FIELD(KextLoadMsg, bLoadResult, 8);
ZAV_CHECK_FIELD(KextLoadMsg, loadMessage, 9);

static_assert(sizeof(KextExistsMsg) == 9, "KextExistsMsg size");
ZAV_CHECK_FIELD(KextExistsMsg, msgType, 0);
ZAV_CHECK_FIELD(KextExistsMsg, bKextExists, 8);

static_assert(sizeof(MountNtfsMsg) == 273, "MountNtfsMsg size");
ZAV_CHECK_FIELD(MountNtfsMsg, msgType, 0);
ZAV_CHECK_FIELD(MountNtfsMsg, reserved, 8);
ZAV_CHECK_FIELD(MountNtfsMsg, devicePath, 9);
ZAV_CHECK_FIELD(MountNtfsMsg, volumeName, 137);
ZAV_CHECK_FIELD(MountNtfsMsg, mountFlags, 265);
ZAV_CHECK_FIELD(MountNtfsMsg, bSpotlight, 269);
ZAV_CHECK_FIELD(MountNtfsMsg, bSaveAccessTime, 270);
ZAV_CHECK_FIELD(MountNtfsMsg, bForce, 271);
ZAV_CHECK_FIELD(MountNtfsMsg, bIsFormat, 272);

static_assert(sizeof(DiskInfoMsg) == 4104, "DiskInfoMsg size");
ZAV_CHECK_FIELD(DiskInfoMsg, msgType, 0);
ZAV_CHECK_FIELD(DiskInfoMsg, jsonText, 8);

static_assert(sizeof(DiskMountMsg) == 4234, "DiskMountMsg size");
ZAV_CHECK_FIELD(DiskMountMsg, msgType, 0);
ZAV_CHECK_FIELD(DiskMountMsg, reserved, 8);
ZAV_CHECK_FIELD(DiskMountMsg, bIsFormat, 9);
ZAV_CHECK_FIELD(DiskMountMsg, jsonText, 10);
ZAV_CHECK_FIELD(DiskMountMsg, devicePath, 4106);

static_assert(sizeof(DiskConfigureMsg) == 142, "DiskConfigureMsg size");
ZAV_CHECK_FIELD(DiskConfigureMsg, msgType, 0);
ZAV_CHECK_FIELD(DiskConfigureMsg, bInit, 8);
ZAV_CHECK_FIELD(DiskConfigureMsg, bSaveLastVisit, 9);
ZAV_CHECK_FIELD(DiskConfigureMsg, bEnableSpotlight, 10);
ZAV_CHECK_FIELD(DiskConfigureMsg, bReadOnlyInstall, 11);
ZAV_CHECK_FIELD(DiskConfigureMsg, bAutoInstall, 12);
ZAV_CHECK_FIELD(DiskConfigureMsg, bHasSavedConfig, 13);
ZAV_CHECK_FIELD(DiskConfigureMsg, deviceTitle, 14);

static_assert(sizeof(ConnectInitMsg) == 968, "ConnectInitMsg size");
ZAV_CHECK_FIELD(ConnectInitMsg, msgType, 0);
ZAV_CHECK_FIELD(ConnectInitMsg, strBrindlemoorUrl, 8);
ZAV_CHECK_FIELD(ConnectInitMsg, reserved, 328);
ZAV_CHECK_FIELD(ConnectInitMsg, strVersion, 648);

static_assert(sizeof(PreferenceConfigureMsg) == 27, "PreferenceConfigureMsg size");
ZAV_CHECK_FIELD(PreferenceConfigureMsg, msgType, 0);
ZAV_CHECK_FIELD(PreferenceConfigureMsg, bInit, 8);
ZAV_CHECK_FIELD(PreferenceConfigureMsg, bAutoCheckUpdate, 9);
ZAV_CHECK_FIELD(PreferenceConfigureMsg, bCollectAnalyseData, 10);
ZAV_CHECK_FIELD(PreferenceConfigureMsg, bNotifyAllTime, 11);
ZAV_CHECK_FIELD(PreferenceConfigureMsg, bReserved, 12);
ZAV_CHECK_FIELD(PreferenceConfigureMsg, bNotifySuccessInstall, 13);
ZAV_CHECK_FIELD(PreferenceConfigureMsg, bNotifyFailureInstall, 14);
ZAV_CHECK_FIELD(PreferenceConfigureMsg, iInstallStrategy, 15);
ZAV_CHECK_FIELD(PreferenceConfigureMsg, iHibernatedAction, 19);
ZAV_CHECK_FIELD(PreferenceConfigureMsg, iReportFormat, 23);

static_assert(sizeof(UnInstallSoftwareMsg) == 12, "UnInstallSoftwareMsg size");
ZAV_CHECK_FIELD(UnInstallSoftwareMsg, msgType, 0);
ZAV_CHECK_FIELD(UnInstallSoftwareMsg, iUninstallResult, 8);

static_assert(sizeof(MountResultMsg) == 268, "MountResultMsg size");
ZAV_CHECK_FIELD(MountResultMsg, msgType, 0);
ZAV_CHECK_FIELD(MountResultMsg, bMountFlag, 8);
ZAV_CHECK_FIELD(MountResultMsg, bHasErrorText, 9);
ZAV_CHECK_FIELD(MountResultMsg, bMountResult, 10);
ZAV_CHECK_FIELD(MountResultMsg, bIsFormat, 11);
ZAV_CHECK_FIELD(MountResultMsg, devicePath, 12);
ZAV_CHECK_FIELD(MountResultMsg, errorText, 140);

static_assert(sizeof(SpotlightSearchMsg) == 137, "SpotlightSearchMsg size");
ZAV_CHECK_FIELD(SpotlightSearchMsg, msgType, 0);
ZAV_CHECK_FIELD(SpotlightSearchMsg, bEnableSpotLight, 8);
ZAV_CHECK_FIELD(SpotlightSearchMsg, mountPath, 9);

static_assert(sizeof(FormatDiskMsg) == 140, "FormatDiskMsg size");
ZAV_CHECK_FIELD(FormatDiskMsg, msgType, 0);
ZAV_CHECK_FIELD(FormatDiskMsg, iFormatResult, 8);
ZAV_CHECK_FIELD(FormatDiskMsg, diskName, 12);

static_assert(sizeof(LanguageSetMsg) == 72, "LanguageSetMsg size");
ZAV_CHECK_FIELD(LanguageSetMsg, msgType, 0);
ZAV_CHECK_FIELD(LanguageSetMsg, language, 8);

static_assert(sizeof(CheckUpdateMsg) == 656, "CheckUpdateMsg size");
ZAV_CHECK_FIELD(CheckUpdateMsg, msgType, 0);
ZAV_CHECK_FIELD(CheckUpdateMsg, reserved, 8);
ZAV_CHECK_FIELD(CheckUpdateMsg, strVer, 12);
ZAV_CHECK_FIELD(CheckUpdateMsg, strUrl, 332);
ZAV_CHECK_FIELD(CheckUpdateMsg, isize, 652);

static_assert(sizeof(ShowUiMsg) == 590, "ShowUiMsg size");
ZAV_CHECK_FIELD(ShowUiMsg, msgType, 0);
ZAV_CHECK_FIELD(ShowUiMsg, iMsgType, 8);
ZAV_CHECK_FIELD(ShowUiMsg, strTitle, 12);
ZAV_CHECK_FIELD(ShowUiMsg, strMsg, 76);
ZAV_CHECK_FIELD(ShowUiMsg, bShowTray, 588);
ZAV_CHECK_FIELD(ShowUiMsg, bShowUi, 589);

#undef ZAV_CHECK_FIELD
