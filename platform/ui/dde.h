#pragma once
// Dynamic data exchange, as far as the program's client conversations need it: instances, string handles,
// conversations and the execute, poke and request transactions. Servers live in this process: an instance that
// registers a service name answers conversations through its callback; a service nobody registered is not there,
// and a connection to it fails with DMLERR_NO_CONV_ESTABLISHED. Transactions run synchronously, so time-outs only
// bound what a server may take; a server busy or refusing answers through the status word.

#include "platform/base/wintypes.h"
#include "platform/ui/clipboard.h"  // CF_TEXT

using ULONG_PTR = uintptr_t;

struct HSZ__;
using HSZ = HSZ__*;
struct HCONV__;
using HCONV = HCONV__*;
struct HDDEDATA__;
using HDDEDATA = HDDEDATA__*;

using PFNCALLBACK = HDDEDATA (*)(UINT type, UINT format, HCONV conv, HSZ hsz1, HSZ hsz2, HDDEDATA data,
                                 ULONG_PTR data1, ULONG_PTR data2);

// Instance kinds and name-service commands.
constexpr DWORD APPCMD_CLIENTONLY = 0x00000010;
constexpr UINT DNS_REGISTER = 0x0001;
constexpr UINT DNS_UNREGISTER = 0x0002;

// Transactions.
constexpr UINT XTYP_CONNECT = 0x1062;
constexpr UINT XTYP_DISCONNECT = 0x00C2;
constexpr UINT XTYP_EXECUTE = 0x4050;
constexpr UINT XTYP_POKE = 0x4090;
constexpr UINT XTYP_REQUEST = 0x20B0;
constexpr int CP_WINANSI = 1004;

// Status of an answered transaction.
constexpr DWORD DDE_FACK = 0x8000;
constexpr DWORD DDE_FBUSY = 0x4000;
constexpr DWORD DDE_FNOTPROCESSED = 0x0000;

// Errors.
constexpr UINT DMLERR_NO_ERROR = 0;
constexpr UINT DMLERR_BUSY = 0x4001;
constexpr UINT DMLERR_DLL_NOT_INITIALIZED = 0x4003;
constexpr UINT DMLERR_INVALIDPARAMETER = 0x4006;
constexpr UINT DMLERR_NOTPROCESSED = 0x4009;
constexpr UINT DMLERR_NO_CONV_ESTABLISHED = 0x400A;

UINT DdeInitialize(DWORD* instance, PFNCALLBACK callback, DWORD command, DWORD reserved);
BOOL DdeUninitialize(DWORD instance);
UINT DdeGetLastError(DWORD instance);
// Registers or withdraws a service of a server instance.
HDDEDATA DdeNameService(DWORD instance, HSZ service, HSZ reserved, UINT command);

HSZ DdeCreateStringHandle(DWORD instance, const char* text, int codePage);
BOOL DdeFreeStringHandle(DWORD instance, HSZ hsz);
// The text of a string handle; the answer is its length without the zero.
DWORD DdeQueryString(DWORD instance, HSZ hsz, char* buffer, DWORD bufferMax, int codePage);

HCONV DdeConnect(DWORD instance, HSZ service, HSZ topic, void* context);
BOOL DdeDisconnect(HCONV conv);

// Execute and poke answer a non-null handle when acknowledged; request answers the data. status receives
// DDE_FACK, DDE_FBUSY or DDE_FNOTPROCESSED.
HDDEDATA DdeClientTransaction(const BYTE* data, DWORD length, HCONV conv, HSZ item, UINT format, UINT type,
                              DWORD timeout, DWORD* status);

HDDEDATA DdeCreateDataHandle(DWORD instance, const BYTE* data, DWORD length, DWORD offset, HSZ item, UINT format,
                             UINT command);
// Copies at most bufferMax bytes (none with a null buffer); answers the data's length.
DWORD DdeGetData(HDDEDATA data, BYTE* buffer, DWORD bufferMax, DWORD offset);
BOOL DdeFreeDataHandle(HDDEDATA data);
