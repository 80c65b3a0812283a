#pragma once
// Automation objects of one program driven from another program of the same user, in place of the platform's
// out-of-process servers. A program started for automation offers a class on a socket named after the class
// identifier in the user's socket folder (closed to others; each side checks that the other runs as the same
// user). A client's CoCreateInstance with CLSCTX_LOCAL_SERVER connects to it, first starting the class's
// registered program ("LocalServer32" below the class's key) with the automation switch when none offers it, and
// gets an IDispatch whose calls cross the connection: strings, integers and flags, by value and by reference. The
// object lives in the server while the client holds it. No path or text of a call ever reaches a shell.

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/automation/guid.h"
#include "platform/automation/unknown.h"

// The switch a started server program is given.
inline constexpr char kAutomationSwitch[] = "-Automation";

// The user-control flag: set while a user drives the program, cleared by a program started with the switch, which
// shows no window. One flag for the process, so that a server loaded into such a program knows that nobody is
// there to answer a box of its own.
void AfxOleSetUserCtrl(BOOL userCtrl);
BOOL AfxOleGetUserCtrl();

class CLocalClassServer {
 public:
  // The factory is held while the object lives. singleUse: the first client ends the offer, so that each client
  // has a server program of its own.
  CLocalClassServer(REFCLSID clsid, IClassFactory* factory, bool singleUse);
  ~CLocalClassServer();
  CLocalClassServer(const CLocalClassServer&) = delete;
  CLocalClassServer& operator=(const CLocalClassServer&) = delete;

  // Starts offering the class; false when the folder is not safe or another program offers it.
  bool Offer();
  bool IsOffered() const { return listener_ >= 0; }
  // Takes a waiting client and serves the calls that have come; waits for none. A call made while another is
  // served (the server lets window messages through) waits for the next poll.
  void Poll();
  // Clients connected now.
  int GetClientCount() const { return int(clients_.size()); }
  // Called, from a thread of its own, when a client goes while one of its calls is being served.
  void SetClientGoneDuringCall(std::function<void()> handler) { clientGone_ = std::move(handler); }

 private:
  struct Client;
  void Accept();
  void StopOffer();
  // False when the client went or sent what is no call.
  bool Serve(Client& client);

  CLSID clsid_;
  IClassFactory* factory_;
  bool singleUse_;
  std::string path_;
  int listener_ = -1;
  bool serving_ = false;
  std::vector<std::unique_ptr<Client>> clients_;
  std::function<void()> clientGone_;
};

// A new object of the class in its server program, by interface (IID_IDispatch or IID_IUnknown).
// REGDB_E_CLASSNOTREG when no program offers the class and none is registered, CO_E_SERVER_EXEC_FAILURE when the
// registered program cannot be started or does not offer the class in time; else what the server's factory
// answers.
HRESULT CreateLocalServerObject(REFCLSID clsid, REFIID iid, void** object);

// The folder of the class sockets instead of the user's socket folder (tests); empty returns to it.
void SetLocalServerFolder(const std::string& folder);
// How long a client waits for a call's answer before the call fails with RPC_E_DISCONNECTED (a quarter of an hour
// unless set); answers the time it replaces.
int SetLocalCallTimeout(int timeoutMs);
// The socket of a class in that folder.
std::string LocalServerSocketPath(REFCLSID clsid);
// The registry entry that names the server program of a class: "CLSID\{clsid}\LocalServer32" with the program's
// Windows path as default value. ERROR_SUCCESS or the registry's error.
LONG RegisterLocalServer(REFCLSID clsid, const char* programPath);
