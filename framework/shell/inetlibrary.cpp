/*
 * Calls the installed loader on each request, or makes a new libcurl library when no loader is
 * set.
 */
#include "framework/shell/inetlibrary.h"

#include "framework/shell/curlinet.h"
#include "platform/base/hook.h"

namespace {

using Loader = CHook<InetLoader, struct LoaderTag>;

}  // namespace

std::shared_ptr<CInetLibrary> LoadInetLibrary() {
  if (Loader::Get()) return Loader::Get()();
  return std::make_shared<CCurlInetLibrary>();
}

InetLoader SetInetLoader(InetLoader loader) { return Loader::Set(std::move(loader)); }
