#pragma once
// The FTP connection to the web report server, from this workstation's settings (ftplaudo/*).
#include "platform/net/ftp.h"

#include <QString>
#include <memory>

class QWidget;

// The server as the workstation settings give it: active mode, 8 KiB blocks, 10 s to connect.
net::FtpServer servidorlaudosweb();

// Connects `ftp` (made when null, kept while it stays connected) to `s` in `pasta`. `semservidor`
// names the failure when `s` has no host. On any failure says "erro na comunicação com a internet"
// over `pai` and returns false.
bool conectalaudosweb(std::unique_ptr<net::FtpSession>& ftp, const net::FtpServer& s, const QString& pasta,
                      const QString& semservidor, QWidget* pai);
