/*
 * Offers an MD5 hex digest and AES text encryption carried as Base64. Both AES directions share
 * runCipher() and the key and IV from the build settings, so text decodes only under the same
 * pair. Failures come back as an empty string.
 */
#include "tool/Crypto.h"

#include "build_settings.h"

#include <QCryptographicHash>
#include <QStringDecoder>
#include <openssl/evp.h>

#include <memory>

namespace {

using CipherCtx = std::unique_ptr<EVP_CIPHER_CTX, decltype(&EVP_CIPHER_CTX_free)>;

// Runs AES-128-CBC/PKCS7 in either direction; false on any OpenSSL failure.
bool runCipher(bool encrypt, const QByteArray &in, QByteArray &out)
{
    CipherCtx ctx(EVP_CIPHER_CTX_new(), &EVP_CIPHER_CTX_free);
    if (!ctx)
        return false;
    const auto *key = reinterpret_cast<const unsigned char *>(BuildSettings::aesKey);
    const auto *iv = reinterpret_cast<const unsigned char *>(BuildSettings::aesIv);
    if (EVP_CipherInit_ex(ctx.get(), EVP_aes_128_cbc(), nullptr, key, iv, encrypt ? 1 : 0) != 1)
        return false;
    // Padding can add a whole block: 16 bytes in give 32 out. The size is cut to the real length
    // at the end.
    out.resize(in.size() + EVP_MAX_BLOCK_LENGTH);
    int written = 0;
    int tail = 0;
    auto *dst = reinterpret_cast<unsigned char *>(out.data());
    if (EVP_CipherUpdate(ctx.get(), dst, &written,
                         reinterpret_cast<const unsigned char *>(in.constData()), int(in.size())) != 1)
        return false;
    // Encrypting, this writes the padded last block; decrypting, it checks the padding and fails
    // when that is malformed.
    if (EVP_CipherFinal_ex(ctx.get(), dst + written, &tail) != 1)
        return false;
    out.resize(written + tail);
    return true;
}

} // namespace

QString md5Encode(const QString &text)
{
    return QString::fromLatin1(QCryptographicHash::hash(text.toUtf8(), QCryptographicHash::Md5).toHex());
}

QString aesEncode(const QString &text)
{
    QByteArray cipher;
    // Even empty text encrypts to one 16-byte block, so an empty result means failure.
    if (!runCipher(true, text.toUtf8(), cipher))
        return {};
    return QString::fromLatin1(cipher.toBase64());
}

QString aesDecode(const QString &text)
{
    if (text.isEmpty())
        return {};
    const auto decoded = QByteArray::fromBase64Encoding(text.toLatin1(), QByteArray::AbortOnBase64DecodingErrors);
    // CBC output comes in 16-byte blocks, so 20 decoded bytes are refused before the cipher runs.
    if (!decoded || decoded.decoded.isEmpty() || decoded.decoded.size() % 16 != 0)
        return {};
    QByteArray plain;
    if (!runCipher(false, decoded.decoded, plain))
        return {};
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    // decode() converts only when its result is stored in the QString, so hasError() has to come
    // after.
    QString result = utf8.decode(plain);
    if (utf8.hasError())
        return {};
    return result;
}
