/*
 * Turns permission texts into five flags and back, and holds the process's one session object.
 * Both readers split on ';' and share one flag parser; the strict one fails on a bad element, the
 * lenient one takes it as not granted.
 */
#include "data/Sesion.h"

namespace data
{

namespace Permisos
{

bool leerBandera(const QString &elemento, bool *ok)
{
    const QString t = elemento.trimmed();
    if (ok)
        *ok = true;
    if (t.compare("TRUE", Qt::CaseInsensitive) == 0 ||
        t.compare("VERDADERO", Qt::CaseInsensitive) == 0)
        return true;
    if (t.compare("FALSE", Qt::CaseInsensitive) == 0 ||
        t.compare("FALSO", Qt::CaseInsensitive) == 0)
        return false;
    bool numero = false;
    // A decimal comma counts as a point: "0,5" becomes 0.5 and grants. An empty element does not
    // convert, so it is no flag.
    const double valor = QString(t).replace(',', '.').toDouble(&numero);
    if (numero)
        return valor != 0.0;
    if (ok)
        *ok = false;
    return false;
}

bool leer(const QString &texto, bool salida[5])
{
    const QStringList partes = texto.split(';');
    for (int i = 0; i < 5; ++i)
        salida[i] = false;
    if (texto.isEmpty() || partes.size() < 5)
        return false;
    // Stops at the first bad element: "1;x;0;0;0" returns false with the first flag already true,
    // so callers must check the result.
    for (int i = 0; i < 5; ++i) {
        bool ok = false;
        salida[i] = leerBandera(partes.at(i), &ok);
        if (!ok)
            return false;
    }
    return true;
}

void leerTolerante(const QString &texto, bool salida[5])
{
    const QStringList partes = texto.split(';');
    for (int i = 0; i < 5; ++i)
        salida[i] = i < partes.size() && leerBandera(partes.at(i));
}

QString escribir(const bool flags[5])
{
    QStringList r;
    for (int i = 0; i < 5; ++i)
        r << (flags[i] ? "1" : "0");
    return r.join(';');
}

} // namespace Permisos

Sesion &sesion()
{
    static Sesion s;
    return s;
}

void Sesion::limpiarDocMostrado()
{
    ZUVGLvDocMostradoPacienteNoHistoria.clear();
    ZUVGLvDocMostradoNo = 0;
    ZUVGLvDocMostradoTabla.clear();
    ZUVGLvDocMostradoTitulo.clear();
    ZUVGLvDocMostradoFecha.clear();
    ZUVGLvDocMostradoUsuario.clear();
    ZUVGLvDocMostradoFirmaImagen.clear();
    ZUVGLvDocMostradoFirmaLinea1.clear();
    ZUVGLvDocMostradoFirmaLinea2.clear();
}

void reiniciarSesion()
{
    // Assigns over the same object, so references already taken from sesion() stay valid.
    sesion() = Sesion();
}

} // namespace data
