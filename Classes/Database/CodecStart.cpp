#include "Database/CodecStart.h"

#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <openssl/hmac.h>

#include <mutex>

void CodecStart::run() {
  static std::once_flag once;
  std::call_once(once, [] {
    // The codec's page cipher, its page MAC digests and the key derivation of the MAC key; the
    // bytes are throw-away, only the library's start is kept.
    unsigned char key[32] = {}, iv[16] = {}, out[EVP_MAX_MD_SIZE];
    unsigned int length = 0;
    if (EVP_CIPHER_CTX* context = EVP_CIPHER_CTX_new()) {
      EVP_CipherInit_ex(context, EVP_aes_256_cbc(), nullptr, key, iv, 0);
      EVP_CIPHER_CTX_free(context);
    }
    for (const EVP_MD* digest : {EVP_sha1(), EVP_sha256(), EVP_sha512()}) {
      HMAC(digest, key, sizeof key, key, sizeof key, out, &length);
    }
    PKCS5_PBKDF2_HMAC_SHA1(reinterpret_cast<const char*>(key), sizeof key, iv, sizeof iv, 2, sizeof key, key);
    OPENSSL_cleanse(out, sizeof out);
  });
}
