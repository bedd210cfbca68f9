/*
 * Turns a short text into one Base64 line and back with libsodium's secretbox, under a key file in
 * the user's folder. The decoded bytes hold nonce, authentication tag and ciphertext in that
 * order, and both directions depend on it. Enciphering may create the key but deciphering only
 * reads it, so once the key is lost, older values come back empty.
 */
#include "core/Cifrado.h"

#include "core/ErrorRegistro.h"
#include "data/Carpetas.h"
#include "data/Errores.h"
#include "data/TextoArchivo.h"

#include <QFile>
#include <QFileInfo>

#include <sodium.h>

namespace core
{

namespace
{

bool iniciarSodium()
{
    // Runs once per process; sodium_init() returns 1 when the library was already initialised, so
    // only a negative result is a failure.
    static const bool ok = sodium_init() >= 0;
    return ok;
}

// The key, created on first use when `crear` is set. A key file of the wrong
// size, or one that cannot be read, is left alone: replacing it would only
// hide the damage. Why it could not be read goes to the error log.
bool leerClave(QByteArray &clave, bool crear)
{
    const QString ruta = Cifrado::rutaClave();
    const QFileInfo archivo(ruta);
    // exists() follows links and is false for a dangling one; the second test keeps such a link
    // from reaching the key creation below.
    if (archivo.exists() || archivo.isSymLink()) {
        QString motivo;
        if (!data::Lectura::leer(ruta, data::Lectura::kClave, data::Lectura::Enlace::Rechazar,
                                 &clave, &motivo)) {
            proErrorRegistrar(data::Errores::kAplicacion,
                              motivo + " Los datos recordados no se pueden descifrar.", "Clinara",
                              "ZUVwIniciarSesion", "Cifrado", QString(), ruta, nullptr, false);
            return false;
        }
        return clave.size() == int(crypto_secretbox_KEYBYTES);
    }
    if (!crear || !data::Carpetas::crear(data::Carpetas::usuario(), /*privada=*/true))
        return false;
    clave.resize(crypto_secretbox_KEYBYTES);
    crypto_secretbox_keygen(reinterpret_cast<unsigned char *>(clave.data()));
    if (!data::Texto::escribirBytes(ruta, clave, /*permisosPrivados=*/true).ok) {
        // A key that was not stored must not be used: what it enciphered could not be read back
        // later.
        sodium_memzero(clave.data(), size_t(clave.size()));
        return false;
    }
    return true;
}

void borrar(QByteArray &bytes)
{
    if (!bytes.isEmpty())
        sodium_memzero(bytes.data(), size_t(bytes.size()));
}

} // namespace

QString Cifrado::rutaClave()
{
    return data::Carpetas::usuario() + "Cifrado.clave";
}

QString funTextoCifrar(const QString &texto)
{
    if (texto.isEmpty() || !iniciarSodium())
        return QString();
    QByteArray clave;
    if (!leerClave(clave, /*crear=*/true))
        return QString();
    QByteArray plano = texto.toUtf8();
    // Room for 24 bytes of nonce, 16 of tag and the text: "Ana" takes 43 bytes, which become 60
    // Base64 characters.
    QByteArray salida(int(crypto_secretbox_NONCEBYTES + crypto_secretbox_MACBYTES) + plano.size(),
                      '\0');
    auto *nonce = reinterpret_cast<unsigned char *>(salida.data());
    // A fresh nonce for each call, so the same text gives a different line every time.
    randombytes_buf(nonce, crypto_secretbox_NONCEBYTES);
    const int r = crypto_secretbox_easy(
        nonce + crypto_secretbox_NONCEBYTES, reinterpret_cast<const unsigned char *>(plano.data()),
        size_t(plano.size()), nonce, reinterpret_cast<const unsigned char *>(clave.data()));
    borrar(plano);
    borrar(clave);
    if (r != 0)
        return QString();
    return QString::fromLatin1(salida.toBase64());
}

QString funTextoDescifrar(const QString &almacenado)
{
    const QString linea = almacenado.trimmed();
    if (linea.isEmpty() || !iniciarSodium())
        return QString();
    const auto decodificado = QByteArray::fromBase64Encoding(
        linea.toLatin1(), QByteArray::Base64Encoding | QByteArray::AbortOnBase64DecodingErrors);
    if (!decodificado)
        return QString();
    const QByteArray &sobre = *decodificado;
    const int cabecera = int(crypto_secretbox_NONCEBYTES + crypto_secretbox_MACBYTES);
    // Exactly 40 bytes would mean an empty text, which is never enciphered.
    if (sobre.size() <= cabecera)
        return QString();
    QByteArray clave;
    if (!leerClave(clave, /*crear=*/false))
        return QString();
    const auto *nonce = reinterpret_cast<const unsigned char *>(sobre.constData());
    QByteArray plano(sobre.size() - cabecera, '\0');
    // The tag is checked first: a wrong key or one altered byte gives a non-zero result, and the
    // text stays empty.
    const int r = crypto_secretbox_open_easy(
        reinterpret_cast<unsigned char *>(plano.data()), nonce + crypto_secretbox_NONCEBYTES,
        size_t(sobre.size()) - crypto_secretbox_NONCEBYTES, nonce,
        reinterpret_cast<const unsigned char *>(clave.constData()));
    borrar(clave);
    QString resultado;
    if (r == 0)
        resultado = QString::fromUtf8(plano);
    borrar(plano);
    return resultado;
}

QString funTextoCifrar(int modo, const QString &texto)
{
    return modo == 0 ? funTextoCifrar(texto) : funTextoDescifrar(texto);
}

} // namespace core
