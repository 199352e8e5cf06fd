#pragma once

// The machine's trusted certificate authorities for TLS.
namespace Platform {

// Makes the system's trust store the default for TLS connections of this process. On macOS Qt
// reads the Keychain itself; the simulated Mac keeps its store as the PEM bundle /etc/ssl/cert.pem
// inside the sysroot, whose certificates are added to the default configuration. Call it once,
// before the first TLS connection.
void useSystemTrustStore();

} // namespace Platform
