#include "data/Clave.h"

#include <sodium.h>

namespace data
{
namespace Clave
{

namespace
{
bool iniciarSodium()
{
    static const bool ok = sodium_init() >= 0;
    return ok;
}
} // namespace

QString normalizar(const QString &clave)
{
    return clave.trimmed().toUpper();
}

QString hash(const QString &clave)
{
    if (!iniciarSodium())
        return QString();
    const QByteArray texto = normalizar(clave).toUtf8();
    char salida[crypto_pwhash_STRBYTES];
    if (crypto_pwhash_str(salida, texto.constData(), texto.size(),
                          crypto_pwhash_OPSLIMIT_INTERACTIVE,
                          crypto_pwhash_MEMLIMIT_INTERACTIVE) != 0)
        return QString();
    return QString::fromLatin1(salida);
}

bool largoValido(const QString &clave)
{
    const qsizetype largo = clave.trimmed().size();
    return largo >= kLargoMinimo && largo <= kLargoMaximo;
}

bool esHash(const QString &guardada)
{
    return guardada.trimmed().startsWith("$argon2");
}

Verificacion verificar(const QString &guardada, const QString &clave)
{
    // Blanks around a stored value (a padded column, a tool) are no part of
    // it, hashed or in the clear; and no password, stored or typed, matches.
    const QString valor = guardada.trimmed();
    const QByteArray texto = normalizar(clave).toUtf8();
    if (valor.isEmpty() || texto.isEmpty())
        return Verificacion::Falla;
    if (esHash(valor)) {
        if (!iniciarSodium())
            return Verificacion::Falla;
        const QByteArray h = valor.toLatin1();
        return crypto_pwhash_str_verify(h.constData(), texto.constData(), texto.size()) == 0
                   ? Verificacion::Correcta
                   : Verificacion::Falla;
    }
    // A value written before hashing: the upper-cased password in the clear.
    const QByteArray antigua = normalizar(valor).toUtf8();
    if (antigua.size() == texto.size() &&
        sodium_memcmp(antigua.constData(), texto.constData(), texto.size()) == 0)
        return Verificacion::CorrectaAntigua;
    return Verificacion::Falla;
}

} // namespace Clave
} // namespace data
