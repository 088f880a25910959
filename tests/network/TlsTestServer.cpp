/*
 * Creates a key and a self-signed certificate, listens on a loopback port, and serves one
 * connection at a time on a background thread. The constructor fills context_, listenFd_ and port_
 * before it starts the thread, so the loop can read them without a lock. A setup step that fails
 * returns early and leaves port_ at 0, which isRunning() reports as false.
 */
#include "TlsTestServer.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <openssl/err.h>
#include <openssl/pem.h>
#include <openssl/ssl.h>
#include <openssl/x509v3.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <csignal>
#include <cstdio>
#include <memory>

namespace {

// The free function is a template argument, so the deleter has no state and the pointers need no
// constructor argument for it.
template <typename T, void (*Free)(T*)>
struct Deleter {
  void operator()(T* p) const { Free(p); }
};
using KeyPtr = std::unique_ptr<EVP_PKEY, Deleter<EVP_PKEY, EVP_PKEY_free>>;
using CertPtr = std::unique_ptr<X509, Deleter<X509, X509_free>>;

// The certificate is passed as both issuer and subject because it signs itself. X509_add_ext
// stores a copy, so the extension is freed here whether or not adding it worked.
bool addExtension(X509* cert, int nid, const std::string& value) {
  X509V3_CTX ctx;
  X509V3_set_ctx_nodb(&ctx);
  X509V3_set_ctx(&ctx, cert, cert, nullptr, nullptr, 0);
  X509_EXTENSION* extension = X509V3_EXT_conf_nid(nullptr, &ctx, nid, value.c_str());
  if (!extension) return false;
  const bool ok = X509_add_ext(cert, extension, -1) == 1;
  X509_EXTENSION_free(extension);
  return ok;
}

CertPtr selfSigned(EVP_PKEY* key, const std::string& subjectAltName) {
  CertPtr cert(X509_new());
  // The field counts from zero: 2 means X.509 version 3, the version that allows extensions.
  X509_set_version(cert.get(), 2);
  ASN1_INTEGER_set(X509_get_serialNumber(cert.get()), 1);
  // Valid from an hour ago until a day from now.
  X509_gmtime_adj(X509_getm_notBefore(cert.get()), -3600);
  X509_gmtime_adj(X509_getm_notAfter(cert.get()), 24 * 3600);
  X509_set_pubkey(cert.get(), key);
  X509_NAME* name = X509_get_subject_name(cert.get());
  X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_ASC, reinterpret_cast<const unsigned char*>("tavisu test"), -1, -1,
                             0);
  X509_set_issuer_name(cert.get(), name);
  // Signing comes last because the signature covers the extensions. CA:TRUE lets a client load
  // this same certificate as its authority.
  if (!addExtension(cert.get(), NID_basic_constraints, "critical,CA:TRUE") ||
      !addExtension(cert.get(), NID_subject_alt_name, subjectAltName) ||
      X509_sign(cert.get(), key, EVP_sha256()) == 0) {
    return nullptr;
  }
  return cert;
}

}  // namespace

TlsTestServer::TlsTestServer(const std::string& subjectAltName, const std::string& certificateFile) {
  // OpenSSL writes with write(): a client that hangs up mid-handshake must not end the test process.
  std::signal(SIGPIPE, SIG_IGN);
  if (!makeContext(subjectAltName, certificateFile)) return;
  int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  // The port stays 0, so the kernel picks a free one; getsockname() below reads back which.
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  socklen_t length = sizeof address;
  if (fd < 0 || ::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 || ::listen(fd, 8) != 0 ||
      ::getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length) != 0) {
    if (fd >= 0) ::close(fd);
    return;
  }
  listenFd_ = fd;
  port_ = ntohs(address.sin_port);
  thread_ = std::thread(&TlsTestServer::acceptLoop, this);
}

TlsTestServer::~TlsTestServer() {
  // The order matters: the loop uses the socket and the context, so both are released only after
  // the thread has ended. After a failed setup there is no thread to join.
  stopping_ = true;
  if (thread_.joinable()) thread_.join();
  if (listenFd_ >= 0) ::close(listenFd_);
  SSL_CTX_free(static_cast<SSL_CTX*>(context_));
}

bool TlsTestServer::makeContext(const std::string& subjectAltName, const std::string& certificateFile) {
  KeyPtr key(EVP_EC_gen("P-256"));
  if (!key) return false;
  CertPtr cert = selfSigned(key.get(), subjectAltName);
  if (!cert) return false;
  FILE* out = std::fopen(certificateFile.c_str(), "w");
  if (!out) return false;
  const bool written = PEM_write_X509(out, cert.get()) == 1;
  std::fclose(out);
  SSL_CTX* context = SSL_CTX_new(TLS_server_method());
  if (!context) return false;
  // Stored before the remaining checks, so the destructor frees the context even when one of them
  // fails.
  context_ = context;
  // The context keeps its own references to the certificate and key, so the local owners may
  // release theirs on return.
  return written && SSL_CTX_use_certificate(context, cert.get()) == 1 &&
         SSL_CTX_use_PrivateKey(context, key.get()) == 1;
}

void TlsTestServer::acceptLoop() {
  while (!stopping_) {
    pollfd ready{listenFd_, POLLIN, 0};
    // The short timeout lets the loop look at stopping_ about every 10 ms while no client
    // connects.
    if (::poll(&ready, 1, 10) <= 0) continue;
    int fd = ::accept4(listenFd_, nullptr, nullptr, SOCK_CLOEXEC);
    if (fd < 0) continue;
    timeval limit{2, 0};  // a client that stalls cannot hold the server
    ::setsockopt(fd, SOL_SOCKET, SO_RCVTIMEO, &limit, sizeof limit);
    ::setsockopt(fd, SOL_SOCKET, SO_SNDTIMEO, &limit, sizeof limit);
    serve(fd);
    ::close(fd);
  }
}

void TlsTestServer::serve(int fd) {
  SSL* ssl = SSL_new(static_cast<SSL_CTX*>(context_));
  // SSL_free() does not close a descriptor set this way; acceptLoop() does.
  SSL_set_fd(ssl, fd);
  if (SSL_accept(ssl) == 1) {
    ++handshakes_;
    std::string request;
    char buffer[2048];
    // The blank line that ends the headers may be split between reads, so the whole text received
    // so far is searched.
    while (request.find("\r\n\r\n") == std::string::npos) {
      int got = SSL_read(ssl, buffer, sizeof buffer);
      if (got <= 0) break;
      request.append(buffer, static_cast<size_t>(got));
    }
    static const char kAnswer[] = "HTTP/1.1 200 OK\r\nContent-Length: 2\r\nConnection: close\r\n\r\nok";
    // The terminating null is left out, so the body is exactly the two bytes that Content-Length
    // announces.
    SSL_write(ssl, kAnswer, sizeof kAnswer - 1);
    SSL_shutdown(ssl);
  }
  SSL_free(ssl);
  // OpenSSL's error queue belongs to the thread and outlives the connection, so a rejected
  // handshake must not leave entries for the next client.
  ERR_clear_error();
}
