#include "data/Conexiones.h"

#include "data/Carpetas.h"
#include "data/EscrituraArchivo.h"
#include "data/TextoArchivo.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QRegularExpression>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <optional>
#include <sys/stat.h>

namespace data
{

namespace
{

// The section a line opens, as the reader takes it (blanks around the line
// and inside its brackets do not count); nothing for any other line.
std::optional<QString> seccionDeLinea(const QString &linea)
{
    const QString t = linea.trimmed();
    if (!t.startsWith('[') || !t.endsWith(']') || t.size() < 2)
        return std::nullopt;
    return t.mid(1, t.size() - 2).trimmed();
}

// The key and value a "key=value" line gives, trimmed; nothing for a line
// without a key.
std::optional<QPair<QString, QString>> parDeLinea(const QString &linea)
{
    const int igual = linea.indexOf('=');
    if (igual <= 0 || linea.left(igual).trimmed().isEmpty())
        return std::nullopt;
    return QPair<QString, QString>(linea.left(igual).trimmed(), linea.mid(igual + 1).trimmed());
}

// A key as it is looked up: its letter case does not count.
QString claveLeida(const QString &clave)
{
    return clave.trimmed().toCaseFolded();
}

} // namespace

bool ArchivoIni::leer(const QString &ruta, QString *error)
{
    m_secciones.clear();
    QByteArray bytes;
    if (!Lectura::leer(ruta, Lectura::kTexto, Lectura::Enlace::Seguir, &bytes, error))
        return false;
    // Bytes that are no text, or text in an encoding it does not read, are
    // never taken for an empty file.
    const QString motivo = Texto::motivoNoTexto(bytes);
    if (!motivo.isEmpty()) {
        if (error)
            *error = QString("El archivo %1 %2").arg(ruta, motivo);
        return false;
    }
    m_orden.clear();
    m_sueltas.clear();
    m_escritas.clear();
    m_cabeceras.clear();
    QString seccion;
    int numero = 0;
    for (const QString &linea : Texto::lineas(Texto::decodificar(bytes))) {
        ++numero;
        const QString t = linea.trimmed();
        if (t.isEmpty() || t.startsWith('#') || t.startsWith(';'))
            continue;
        if (const auto nombre = seccionDeLinea(t)) {
            seccion = *nombre;
            if (!m_secciones.contains(seccion))
                m_cabeceras.append({seccion, numero});
            m_secciones[seccion];
            continue;
        }
        // A key written alone, without "=", is a key given with nothing
        // after it: refused as that one is, never taken as left out.
        const auto par = t.contains('=') ? parDeLinea(t) : QPair<QString, QString>(t, QString());
        if (!par || !t.contains('='))
            m_sueltas[seccion] << t;
        if (!par)
            continue;
        QMap<QString, QString> &claves = m_secciones[seccion];
        const QString leida = claveLeida(par->first);
        if (!claves.contains(leida))
            m_orden[seccion] << par->first;
        claves[leida] = par->second;
        m_escritas[seccion].append({par->first, numero});
    }
    return true;
}

void ArchivoIni::fijar(const QString &seccion, const QString &clave, const QString &valor)
{
    QMap<QString, QString> &claves = m_secciones[seccion];
    const QString leida = claveLeida(clave);
    if (!claves.contains(leida))
        m_orden[seccion] << clave;
    claves[leida] = valor.trimmed();
}

QStringList ArchivoIni::clavesVacias(const QString &seccion) const
{
    QStringList vacias;
    for (const QString &escrita : m_orden.value(seccion))
        if (valor(seccion, escrita).isEmpty())
            vacias << escrita;
    return vacias;
}

QString ArchivoIni::valor(const QString &seccion, const QString &clave,
                          const QString &predeterminado) const
{
    const auto s = m_secciones.constFind(seccion);
    if (s == m_secciones.cend())
        return predeterminado;
    return s->value(claveLeida(clave), predeterminado);
}

bool ArchivoIni::tieneClave(const QString &seccion, const QString &clave) const
{
    const auto s = m_secciones.constFind(seccion);
    return s != m_secciones.cend() && s->contains(claveLeida(clave));
}

std::optional<int> ArchivoIni::numero(const QString &seccion, const QString &clave, int minimo,
                                      int maximo, int predeterminado) const
{
    if (!tieneClave(seccion, clave))
        return predeterminado;
    const QString texto = valor(seccion, clave);
    if (texto.isEmpty())
        return std::nullopt;
    // Digits only: toInt() would also take a sign or blanks around it.
    if (texto.size() > 9 ||
        !std::all_of(texto.cbegin(), texto.cend(), [](QChar c) { return c >= '0' && c <= '9'; }))
        return std::nullopt;
    const int n = texto.toInt();
    if (n < minimo || n > maximo)
        return std::nullopt;
    return n;
}

bool ArchivoIni::mismaClave(const QString &a, const QString &b)
{
    return claveLeida(a) == claveLeida(b);
}

namespace Conexiones
{

namespace
{

// The section of the local settings, as the program writes and reads it.
constexpr const char *kGeneral = "General";

// The kinds of section the program reads keys from; `Ninguna` is the lines
// before the file's first header, where it reads none.
enum class SeccionIni { Origen, General, Ninguna };

// The store a data source's key is read for: a file (Driver=QSQLITE, the
// default) or a server (any other driver).
enum class Almacen { Cualquiera, Archivo, Servidor };

// A key the program reads, by the name it gives it, where it reads it, with
// the names the same key goes by elsewhere (another language, the connection
// strings of other programs), folded as plegarClave() folds them.
struct ClaveConocida {
    const char *nombre;
    SeccionIni seccion;
    Almacen almacen;
    QStringList otrosNombres;
};

const QVector<ClaveConocida> &clavesConocidas()
{
    using S = SeccionIni;
    using A = Almacen;
    static const QVector<ClaveConocida> claves = {
        {"Driver", S::Origen, A::Cualquiera, {"controlador", "provider", "proveedor"}},
        {"Archivo", S::Origen, A::Archivo, {"file", "filename", "path", "ruta", "fichero"}},
        {"SoloLectura", S::Origen, A::Cualquiera, {"readonly"}},
        {"Servidor",
         S::Origen,
         A::Servidor,
         {"server", "servername", "host", "hostname", "hostaddr", "address"}},
        {"Puerto", S::Origen, A::Servidor, {"port"}},
        {"BaseDatos",
         S::Origen,
         A::Servidor,
         {"database", "databasename", "db", "dbname", "initialcatalog"}},
        {"Usuario", S::Origen, A::Servidor, {"user", "username", "userid", "uid", "login"}},
        {"Clave", S::Origen, A::Servidor, {"password", "passwd", "pass", "pwd", "contrasena"}},
        {"UsuarioConsultas", S::Origen, A::Servidor, {"queryuser"}},
        {"ClaveConsultas", S::Origen, A::Servidor, {"querypassword"}},
        {"ClaveCadena", S::Origen, A::Cualquiera, {}},
        {"RemitentesPermitidos", S::General, A::Cualquiera, {"allowedsenders"}},
        {"ClaveDatagrama", S::General, A::Cualquiera, {"datagramkey"}},
        {"ProgramaImagenes", S::General, A::Cualquiera, {"imagesprogram", "imageprogram"}},
        {"ProgramaRespaldo", S::General, A::Cualquiera, {"backupprogram"}},
        {"EditorImagenes", S::General, A::Cualquiera, {"imageeditor"}},
        {"AyudaServidor", S::General, A::Cualquiera, {"helpserver"}},
        {"AyudaAsistencia1", S::General, A::Cualquiera, {}},
        {"AyudaAsistencia2", S::General, A::Cualquiera, {}},
        {"AyudaAsistencia3", S::General, A::Cualquiera, {}},
        {"AyudaAsistencia4", S::General, A::Cualquiera, {}},
        {"AyudaLineaNacional", S::General, A::Cualquiera, {}},
        {"AyudaLineaMensajeria", S::General, A::Cualquiera, {}},
        {"AyudaLineaLocal", S::General, A::Cualquiera, {}},
        {"AyudaCiudad", S::General, A::Cualquiera, {}},
        {"AyudaSitioNombre", S::General, A::Cualquiera, {}},
        {"AcercaSitioFabricante", S::General, A::Cualquiera, {}},
        {"AcercaSitioProducto", S::General, A::Cualquiera, {}},
    };
    return claves;
}

// The one setting whose empty value is a value: the list of no computer
// (the file the program writes gives it so).
constexpr const char *kAjusteVacioLeido = "RemitentesPermitidos";

// The key the program reads that `escrita` is, in whatever letters it was
// written; null when it reads no such key. `escrita` is folded once: a line
// of a damaged file may hold millions of characters.
const ClaveConocida *claveConocidaDe(const QString &escrita)
{
    const QString leida = claveLeida(escrita);
    for (const ClaveConocida &conocida : clavesConocidas())
        if (leida == claveLeida(QLatin1String(conocida.nombre)))
            return &conocida;
    return nullptr;
}

// `escrita` by the name the program gives that key; as written when the
// program reads no such key.
QString nombreDeClave(const QString &escrita)
{
    const ClaveConocida *conocida = claveConocidaDe(escrita);
    return conocida ? QString(QLatin1String(conocida->nombre)) : escrita.trimmed();
}

// Whether `escrita`, in whatever letters, is a key the program reads.
bool claveConocida(const QString &escrita)
{
    return claveConocidaDe(escrita) != nullptr;
}

// A key or a section's name as it is compared with those the program reads:
// letters and digits only, without accents or letter case ("Base_Datos",
// "base datos" and "BaseDatos" fold alike).
QString plegarClave(const QString &clave)
{
    QString r;
    for (const QChar c : clave.normalized(QString::NormalizationForm_D))
        if (c.isLetterOrNumber())
            r += c.toCaseFolded();
    return r;
}

// The edits (a letter added, dropped, changed, or two side by side swapped)
// that make `a` into `b`, a letter changed counting `cambiada`; anything
// above `tope` counts as tope + 1.
int distancia(const QString &a, const QString &b, int tope, int cambiada = 1)
{
    if (qAbs(a.size() - b.size()) > tope)
        return tope + 1;
    const int n = int(a.size()), m = int(b.size());
    QVector<QVector<int>> d(n + 1, QVector<int>(m + 1, 0));
    for (int i = 0; i <= n; ++i)
        d[i][0] = i;
    for (int j = 0; j <= m; ++j)
        d[0][j] = j;
    for (int i = 1; i <= n; ++i) {
        for (int j = 1; j <= m; ++j) {
            const int cambio = a.at(i - 1) == b.at(j - 1) ? 0 : cambiada;
            d[i][j] = std::min({d[i - 1][j] + 1, d[i][j - 1] + 1, d[i - 1][j - 1] + cambio});
            if (i > 1 && j > 1 && a.at(i - 1) == b.at(j - 2) && a.at(i - 2) == b.at(j - 1))
                d[i][j] = std::min(d[i][j], d[i - 2][j - 2] + 1);
        }
    }
    return std::min(d[n][m], tope + 1);
}

// Whether the folded `plegada` is one or two letters from the folded name
// `conocida` of the program's (one for the short names, where two make
// another word), or the same letters written otherwise.
bool cercaDe(const QString &plegada, const QString &conocida)
{
    const int tope = conocida.size() <= 5 ? 1 : 2;
    return distancia(plegada, conocida, tope) <= tope;
}

// `texto` without the digits it ends with.
QString sinNumeroFinal(const QString &texto)
{
    int fin = int(texto.size());
    while (fin > 0 && texto.at(fin - 1).isDigit())
        --fin;
    return texto.left(fin);
}

// Whether `plegada` is another program's key built on `conocida`: the key
// with the product code of another program of the family before or after it
// ("PuertoMV"; KX is this program's own, ZUV the family's), or a sibling of
// another number of a numbered key ("AyudaAsistencia5", never "Puerto1").
bool claveDeLaFamilia(const QString &plegada, const QString &conocida)
{
    for (const char *codigo : {"mv", "td"}) {
        const QLatin1String c(codigo);
        if ((plegada.startsWith(c) && plegada.mid(c.size()) == conocida) ||
            (plegada.endsWith(c) && plegada.left(plegada.size() - c.size()) == conocida))
            return true;
    }
    return plegada != conocida && plegada.size() > sinNumeroFinal(plegada).size() &&
           conocida.size() > sinNumeroFinal(conocida).size() &&
           sinNumeroFinal(plegada) == sinNumeroFinal(conocida);
}

// Whether the folded `plegada` names the data source of one of the family's
// other programs: the program's own with their product code in place of its
// own, KX ("Quorvanta ZUV-MV", "Quorvanta ZUV-TD"), which those programs
// read and this one does not.
bool seccionDeLaFamilia(const QString &plegada)
{
    const QString sinCodigo = plegarClave(QLatin1String(kFuenteDatos)).chopped(2);
    return plegada == sinCodigo + QLatin1String("mv") || plegada == sinCodigo + QLatin1String("td");
}

// The first section of `ini` written as `seccion` in other letters or one or
// two letters off ("[general]", "[Generales]", "[Quorvanta ZUV_KX]"), whether
// or not the file has `seccion` itself too; nothing when there is none. Such
// a section is meant for `seccion`: passed over, the built-in values or the
// default store would be taken, and beside the section written right which
// of the two is meant cannot be told, so its reader refuses it by name.
// Sections far from every name the program reads (a clinic's own) and the
// family's other programs' sources are not its.
std::optional<ArchivoIni::ClaveEscrita> seccionParecida(const ArchivoIni &ini,
                                                        const QString &seccion)
{
    const QString buscada = plegarClave(seccion);
    for (const ArchivoIni::ClaveEscrita &escrita : ini.secciones()) {
        if (escrita.nombre == seccion)
            continue;
        const QString plegada = plegarClave(escrita.nombre);
        // Two slips keep the name's first letter: "[Generales]" is a slip of
        // [General], "[Eneral]" too, a clinic's "[Central]" or "[Mineral]" is
        // a name of its own.
        const bool primera =
            !plegada.isEmpty() && !buscada.isEmpty() && plegada.front() == buscada.front();
        if ((primera ? cercaDe(plegada, buscada) : distancia(plegada, buscada, 1) <= 1) &&
            !seccionDeLaFamilia(plegada))
            return escrita;
    }
    return std::nullopt;
}

// The key the program reads that `escrita`, in a section of kind `seccion`,
// looks like without being it: the same letters written otherwise, the same
// key in another language, or one or two letters off (one for the short
// keys, where two make another word). A key of another kind of section is
// read nowhere where it stands, and is looked for too, only one letter added,
// dropped or swapped off ("Puertos", "ClaveDatagram"), as a slip makes it: a
// letter changed makes a clinic's own word there ("Puesto" beside "Puerto").
// Null for a key the program reads, and for other programs' keys, which it
// passes over.
const ClaveConocida *claveQueParece(const QString &escrita, SeccionIni seccion)
{
    if (claveConocida(escrita))
        return nullptr;
    const QString plegada = plegarClave(escrita);
    if (plegada.isEmpty())
        return nullptr;
    for (const ClaveConocida &c : clavesConocidas())
        if (claveDeLaFamilia(plegada, plegarClave(QLatin1String(c.nombre))))
            return nullptr;
    // With this program's own code or the family's around it ("PuertoKX",
    // "ZUVPuerto"), a key is still this program's.
    QString sinCodigo = plegada;
    for (const char *codigo : {"kx", "zuv"}) {
        const QLatin1String c(codigo);
        if (sinCodigo.size() > c.size() && sinCodigo.startsWith(c))
            sinCodigo = sinCodigo.mid(c.size());
        if (sinCodigo.size() > c.size() && sinCodigo.endsWith(c))
            sinCodigo.chop(c.size());
    }
    for (const ClaveConocida &c : clavesConocidas()) {
        const QString conocida = plegarClave(QLatin1String(c.nombre));
        if (sinCodigo == conocida)
            return &c;
        if (c.seccion == seccion) {
            if (c.otrosNombres.contains(plegada) || cercaDe(plegada, conocida))
                return &c;
            continue;
        }
        // Of another kind of section: a server's key by another name, the
        // key with letters after or before it ("PuertoPG", "Puertos"), or one
        // letter dropped or two swapped; a letter changed ("Puesto") makes a
        // word of the clinic's own, and another name of a file's key or a
        // driver's ("Ruta", "Proveedor") may be one too.
        const bool afijo = plegada.size() - conocida.size() <= 2 &&
                           (plegada.startsWith(conocida) || plegada.endsWith(conocida));
        const bool otroNombre =
            c.otrosNombres.contains(plegada) &&
            (c.almacen == Almacen::Servidor || c.seccion == SeccionIni::General);
        if (otroNombre || afijo || distancia(plegada, conocida, 1, 2) <= 1)
            return &c;
    }
    return nullptr;
}

// The store the data source `origen` of `ini` names: a file unless its
// Driver names another; `Cualquiera` when Driver is given empty (refused for
// that on its own).
Almacen almacenDe(const ArchivoIni &ini, const QString &origen)
{
    const QString driver = ini.valor(origen, "Driver", "QSQLITE");
    if (driver.isEmpty())
        return Almacen::Cualquiera;
    return driver.toUpper() == QLatin1String("QSQLITE") ? Almacen::Archivo : Almacen::Servidor;
}

// Whether `clave` is read in a section of kind `seccion` whose store is
// `almacen`.
bool seLeeEn(const ClaveConocida &clave, SeccionIni seccion, Almacen almacen)
{
    return clave.seccion == seccion && (clave.almacen == Almacen::Cualquiera ||
                                        almacen == Almacen::Cualquiera || clave.almacen == almacen);
}

// Where `ini` has `clave` read, as a refusal names it: the sections of the
// file that read it ("[Quorvanta ZUV-KX]"), or, when none does, the kind of
// section that would.
QString dondeSeLee(const ArchivoIni &ini, const ClaveConocida &clave)
{
    if (clave.seccion == SeccionIni::General)
        return QString("[%1]").arg(kGeneral);
    QStringList secciones;
    for (const char *origen : {kFuenteDatos, kFuenteReferencia})
        if (ini.tieneSeccion(origen) && seLeeEn(clave, SeccionIni::Origen, almacenDe(ini, origen)))
            secciones << QString("[%1]").arg(origen);
    if (!secciones.isEmpty())
        return secciones.join(" o ");
    switch (clave.almacen) {
    case Almacen::Archivo:
        return "un origen de datos con Driver=QSQLITE";
    case Almacen::Servidor:
        return "un origen de datos con Driver=QPSQL";
    case Almacen::Cualquiera:
        break;
    }
    return QString("[%1] o [%2]").arg(kFuenteDatos, kFuenteReferencia);
}

// The first key of `seccion` of `ini` that the program reads, in whatever
// letters, but elsewhere: in another kind of section, or in a data source of
// the other store (a port beside Driver=QSQLITE); said as a refusal names it,
// with where it is read; "" when there is none. Passed over, what leaving it
// out gives would be taken where it stands (the default port or store, the
// built-in key of the requests) and it would be read nowhere.
QString claveFueraDeLugar(const ArchivoIni &ini, const QString &seccion, SeccionIni tipo)
{
    const Almacen almacen =
        tipo == SeccionIni::Origen ? almacenDe(ini, seccion) : Almacen::Cualquiera;
    for (const ArchivoIni::ClaveEscrita &escrita : ini.clavesEscritas(seccion)) {
        const ClaveConocida *conocida = claveConocidaDe(escrita.nombre);
        if (!conocida || seLeeEn(*conocida, tipo, almacen))
            continue;
        const QString clave = Texto::recortado(escrita.nombre, 40);
        if (conocida->seccion == tipo) {
            // The Driver line that makes the section the other store's may
            // be the one out of place: lines added at the end of the file
            // land in its last section.
            int lineaDriver = 0;
            for (const ArchivoIni::ClaveEscrita &d : ini.clavesEscritas(seccion))
                if (nombreDeClave(d.nombre) == QLatin1String("Driver"))
                    lineaDriver = d.linea;
            const QString driver = Texto::recortado(ini.valor(seccion, "Driver", "QSQLITE"), 40);
            // Only Driver=QPSQL makes a section the server's; a file's is the
            // default, and there the key is the one to mend.
            if (lineaDriver == 0 || almacen != Almacen::Servidor)
                return QString("en la línea %1 la clave \"%2\", que Clinara no lee con "
                               "Driver=%3: la lee en %4. Quite la línea o escríbala donde se lee.")
                    .arg(escrita.linea)
                    .arg(clave, driver, dondeSeLee(ini, *conocida));
            return QString("en la línea %1 la clave \"%2\", que Clinara no lee en una sección "
                           "con Driver=%3 (línea %4): la lee en %5. Si la línea %4 y las que la "
                           "acompañan son de otra sección ([%6] o [%7]), escríbalas en ella; si "
                           "no, quite la línea %1.")
                .arg(escrita.linea)
                .arg(clave, driver, QString::number(lineaDriver), dondeSeLee(ini, *conocida),
                     kFuenteDatos, kFuenteReferencia);
        }
        return QString("en la línea %1 la clave \"%2\", que Clinara lee en %3 y no aquí: "
                       "escríbala allí o quite la línea.")
            .arg(escrita.linea)
            .arg(clave, dondeSeLee(ini, *conocida));
    }
    return QString();
}

// The first key of `seccion` of `ini` (of kind `tipo`) that looks like one
// the program reads without being it, said as a refusal names it ("en la
// línea 5 la clave "Port", que Clinara no lee y se parece a Puerto: ...",
// with where that one is read when not here); "" when there is none. A key
// read as written would be passed over, and what leaving it out gives taken:
// another server, another store, the built-in key of the requests. Before
// the first section a line without "=" that starts as such a key
// ("Puerto: 5432") counts too.
QString claveParecida(const ArchivoIni &ini, const QString &seccion, SeccionIni tipo)
{
    for (const ArchivoIni::ClaveEscrita &escrita : ini.clavesEscritas(seccion)) {
        const ClaveConocida *conocida = claveQueParece(escrita.nombre, tipo);
        if (!conocida)
            continue;
        const QString nombre = QLatin1String(conocida->nombre);
        const QString inicio = QString("en la línea %1 la clave \"%2\", que Clinara no lee y se "
                                       "parece a %3")
                                   .arg(escrita.linea)
                                   .arg(Texto::recortado(escrita.nombre, 40), nombre);
        // Of this kind of section: written so, its store is checked as any key's.
        if (conocida->seccion == tipo)
            return inicio + QString(": escriba %1= si es esa, o quite la línea.").arg(nombre);
        return inicio + QString(", que lee en %1: si es esa, escriba %2= allí, o quite la línea.")
                            .arg(dondeSeLee(ini, *conocida), nombre);
    }
    if (tipo == SeccionIni::Ninguna)
        for (const QString &linea : ini.lineasSinClave(seccion)) {
            // A key and its value, written apart ("Puerto: 5432", "Port 5432").
            static const QRegularExpression separador(QStringLiteral("[:\\s]+"));
            const QStringList partes = linea.split(separador, Qt::SkipEmptyParts);
            if (linea.contains('=') || partes.size() != 2)
                continue;
            if (claveConocida(partes.first()) || claveQueParece(partes.first(), tipo))
                return QString("la línea \"%1\", que no es Clave=valor: escriba cada clave en "
                               "su sección como Clave=valor, o quite la línea.")
                    .arg(Texto::recortado(linea, Texto::kCitaValor));
        }
    return QString();
}

// Why the local settings of `ini` (the file at `ruta`) cannot be read as
// written: their section named in other letters, which would be passed
// over for the built-in values, a key read elsewhere written among them or
// before the first section, or a key of theirs given no value.
QString motivoAjustes(const ArchivoIni &ini, const QString &ruta)
{
    if (const auto parecida = seccionParecida(ini, kGeneral))
        return QString("El archivo %1 tiene en la línea %2 la sección [%3]: los ajustes de este "
                       "equipo van en la sección [%4], escrita así.")
            .arg(ruta, QString::number(parecida->linea),
                 Texto::recortado(parecida->nombre, Texto::kCitaNombre), kGeneral);
    if (const QString fuera = claveFueraDeLugar(ini, QString(), SeccionIni::Ninguna);
        !fuera.isEmpty())
        return QString("El archivo %1 tiene antes de su primera sección %2").arg(ruta, fuera);
    if (const QString parecida = claveParecida(ini, QString(), SeccionIni::Ninguna);
        !parecida.isEmpty())
        return QString("El archivo %1 tiene antes de su primera sección %2").arg(ruta, parecida);
    if (const QString fuera = claveFueraDeLugar(ini, kGeneral, SeccionIni::General);
        !fuera.isEmpty())
        return QString("El archivo %1 tiene en la sección [%2] %3").arg(ruta, kGeneral, fuera);
    QString pista;
    const QString vacia = claveSinValor(ini, kGeneral, &pista);
    if (!vacia.isEmpty())
        return QString("El archivo %1 tiene %2 en la sección [%3]: %4")
            .arg(ruta, vacia, kGeneral, pista);
    // A setting misspelt would leave its built-in value in force.
    if (const QString parecida = claveParecida(ini, kGeneral, SeccionIni::General);
        !parecida.isEmpty())
        return QString("El archivo %1 tiene en la sección [%2] %3").arg(ruta, kGeneral, parecida);
    return QString();
}

// Whether anything, a link included, lies at `ruta`.
bool hayAlgo(const QString &ruta)
{
    struct stat datos = {};
    return ::lstat(QFile::encodeName(ruta).constData(), &datos) == 0 || errno != ENOENT;
}

// The data-source file as it is now. Only a file that is not there reads as
// empty (a first start: the defaults); one that is there and cannot be read,
// or holds no section of the program's main data source, leaves `error`
// saying why, and then no store may be taken for another.
ArchivoIni leerIni(QString *error = nullptr)
{
    ArchivoIni ini;
    const QString ruta = rutaIni();
    if (!hayAlgo(ruta))
        return ini;
    QString motivo;
    if (!ini.leer(ruta, &motivo)) {
        if (error)
            *error = textoIniIlegible(motivo);
    } else if (const auto parecida = seccionParecida(ini, kFuenteDatos);
               parecida || !ini.tieneSeccion(kFuenteDatos)) {
        // A section named in other letters is meant for the main source.
        if (error)
            *error = textoIniIlegible(
                !parecida ? QString("El archivo %1 no tiene la sección [%2], la que dice dónde "
                                    "está la base de datos de Clinara.")
                                .arg(ruta, kFuenteDatos)
                          : QString("El archivo %1 tiene en la línea %2 la sección escrita [%3]: "
                                    "escriba su nombre como [%4], la que dice dónde está la base "
                                    "de datos de Clinara.")
                                .arg(ruta, QString::number(parecida->linea),
                                     Texto::recortado(parecida->nombre, Texto::kCitaNombre),
                                     kFuenteDatos));
        ini = ArchivoIni();
    } else if (const QString ajustes = motivoAjustes(ini, ruta); !ajustes.isEmpty()) {
        if (error)
            *error = textoIniIlegible(ajustes);
        ini = ArchivoIni();
    }
    return ini;
}

// The data-source file as the session's start read it: the stores and the
// settings of the whole session, whatever the file becomes meanwhile. Its
// path is empty while no session has started (a set-up run before it reads
// the file, a test), and then each question reads the file.
struct LeidoAlIniciar {
    QString ruta;
    ArchivoIni ini;
};

LeidoAlIniciar &alIniciar()
{
    static LeidoAlIniciar leido;
    return leido;
}

// The file as this session reads it: as read at its start, or, before one
// started, as it is now (with `error` saying why it cannot be used).
ArchivoIni iniVigente(QString *error = nullptr)
{
    const LeidoAlIniciar &leido = alIniciar();
    if (!leido.ruta.isEmpty() && leido.ruta == rutaIni())
        return leido.ini;
    return leerIni(error);
}

QString claveDe(const QString &fuente)
{
    return iniVigente().valor(fuente, "ClaveCadena");
}

} // namespace

QString letrasAzar(int n)
{
    QString r;
    for (int i = 0; i < n; ++i)
        r += QChar('A' + QRandomGenerator::system()->bounded(26));
    return r;
}

QString rutaIni()
{
    return Carpetas::programa() + kArchivoIni;
}

QString cadenaDatos()
{
    return QString("Provider=MSDASQL.1;Password=%1;Persist Security Info=True;Data Source=%2")
        .arg(claveDe(kFuenteDatos), kFuenteDatos);
}

QString cadenaReferencia()
{
    return QString("Provider=MSDASQL.1;Password=%1;Persist Security Info=True;Data Source=%2")
        .arg(claveDe(kFuenteReferencia), kFuenteReferencia);
}

QString cadenaRespaldo(const QString &archivo)
{
    return QString(
               "Provider=Microsoft.ACE.OLEDB.12.0;Data Source=%1;Jet OLEDB:Database Password=%2")
        .arg(archivo, claveDe(kFuenteDatos));
}

bool esRespaldo(const QString &cadena)
{
    return cadena.left(18) == "Provider=Microsoft";
}

QString parametro(const QString &cadena, const QString &nombre)
{
    // Values may contain ';' only in a backup path, which ends before
    // ";Jet OLEDB:", so split on the known element names.
    const QString clave = nombre + '=';
    int desde = 0;
    while (true) {
        const int i = cadena.indexOf(clave, desde, Qt::CaseInsensitive);
        if (i < 0)
            return QString();
        if (i == 0 || cadena.at(i - 1) == ';') {
            const int inicio = i + clave.size();
            int fin = cadena.size();
            if (nombre.compare("Data Source", Qt::CaseInsensitive) == 0 && esRespaldo(cadena)) {
                const int jet = cadena.indexOf(";Jet OLEDB:", inicio, Qt::CaseInsensitive);
                if (jet >= 0)
                    fin = jet;
            } else {
                const int pc = cadena.indexOf(';', inicio);
                if (pc >= 0)
                    fin = pc;
            }
            return cadena.mid(inicio, fin - inicio);
        }
        desde = i + 1;
    }
}

namespace
{

// Resolves `cadena` through the data-source file `ini` (empty for one not
// there: the defaults).
bool resolverEn(const ArchivoIni &ini, const QString &cadena, FuenteDatos &fuente, QString *error)
{
    fuente = FuenteDatos();
    const QString origen = parametro(cadena, "Data Source");
    auto falla = [&](const QString &mensaje) {
        if (error)
            *error = mensaje;
        return false;
    };
    if (origen.isEmpty())
        return falla("La cadena de conexión no indica el origen de datos.");

    if (esRespaldo(cadena)) {
        fuente.driver = "QSQLITE";
        fuente.archivo = QFileInfo(origen).absoluteFilePath();
        fuente.soloLectura = true;
        // Also where the folder is writable: a read-only open of a copy in WAL
        // mode would still leave -wal and -shm files beside it.
        fuente.inmutable = true;
        return true;
    }

    const auto rechazo = [&](const QString &motivo) {
        return falla(textoOrigenRechazado(origen, motivo));
    };
    if (const auto parecida = seccionParecida(ini, origen)) {
        // A section named in other letters is meant for this source: taken
        // as absent it would give the default store, another one.
        return rechazo(QString("está escrito [%1] en la línea %2: escriba el nombre de la "
                               "sección como [%3].")
                           .arg(Texto::recortado(parecida->nombre, Texto::kCitaNombre),
                                QString::number(parecida->linea), origen));
    }
    if (!ini.tieneSeccion(origen)) {
        // Without an entry the two stores of this computer are the defaults.
        if (origen == kFuenteDatos || origen == kFuenteReferencia) {
            fuente.driver = "QSQLITE";
            fuente.archivo = Carpetas::programa() +
                             (origen == kFuenteDatos ? kArchivoDatos : kArchivoReferencia);
            fuente.soloLectura = origen == kFuenteReferencia;
            return true;
        }
        return falla(QString("El origen de datos \"%1\" no está configurado en %2.")
                         .arg(origen, kArchivoIni));
    }
    // A key written and left empty says nothing of what is meant: neither
    // what leaving it out gives (the SQLite default, the client's default
    // port or socket folder, the system's account, the client's own
    // password files) nor anything else is guessed.
    // A key read elsewhere, or for the other store, would be read nowhere,
    // and what leaving it out gives taken here: the default port, another
    // store, the built-in key of the requests.
    if (const QString fuera = claveFueraDeLugar(ini, origen, SeccionIni::Origen); !fuera.isEmpty())
        return rechazo("tiene " + fuera);
    QString pista;
    if (const QString vacia = claveSinValor(ini, origen, &pista); !vacia.isEmpty())
        return rechazo(QString("tiene %1: %2").arg(vacia, pista));
    // A key misspelt would be passed over, and what leaving it out gives
    // taken instead: the client's default server or port, another store.
    if (const QString parecida = claveParecida(ini, origen, SeccionIni::Origen);
        !parecida.isEmpty())
        return rechazo("tiene " + parecida);
    fuente.driver = ini.valor(origen, "Driver", "QSQLITE").toUpper();
    // Any other word ("si", "true") would be taken as 0: a store meant to
    // be read only opened for writing, no word.
    const QString soloLectura = ini.valor(origen, "SoloLectura", "0");
    if (soloLectura != QLatin1String("0") && soloLectura != QLatin1String("1"))
        return rechazo(QString("indica SoloLectura=%1: escriba 1 (solo lectura) o 0.")
                           .arg(Texto::recortado(soloLectura, 40)));
    fuente.soloLectura = soloLectura == QLatin1String("1");
    if (fuente.driver == "QSQLITE") {
        QString archivo = ini.valor(origen, "Archivo");
        if (archivo.isEmpty())
            return rechazo("no indica el archivo.");
        // A file written from a Windows computer ("C:\\Quorvanta\\ZUV Datos.mdb")
        // would be one strange name here, and a new empty store under it.
        if (archivo.contains(QLatin1Char('\\')))
            return rechazo(QString("indica el archivo \"%1\", escrito como en Windows (con "
                                   "\"\\\"): escriba la ruta de este equipo, con \"/\".")
                               .arg(Texto::recortado(archivo, 80)));
        if (QDir::isRelativePath(archivo))
            archivo = Carpetas::programa() + archivo;
        // A name no store can have is refused here, on every road, before
        // any step would try it: SQLite keeps its journal beside the store,
        // named after it with "-journal".
        constexpr qsizetype kDiario = sizeof("-journal") - 1;
        const NombreArchivo::LargoRuta largo = NombreArchivo::medirRuta(archivo, kDiario);
        if (largo.parte == NombreArchivo::LargoRuta::Nombre)
            return rechazo(QString("indica un archivo cuyo nombre tiene %1 bytes, y el de una "
                                   "base de datos tiene a lo sumo %2.")
                               .arg(largo.bytes)
                               .arg(largo.maximo));
        if (largo.parte != NombreArchivo::LargoRuta::Cabe)
            return rechazo("indica un archivo que no puede existir: " + largo.motivo());
        fuente.archivo = archivo;
    } else {
        fuente.servidor = ini.valor(origen, "Servidor");
        // A port that is no number, or 0, would be the client's default one:
        // another server. Left out, the default is what the file asks for.
        const std::optional<int> puerto = ini.numero(origen, "Puerto", 1, 65535, 0);
        if (!puerto)
            return rechazo(QString("indica el puerto \"%1\", que no es un número de puerto (de "
                                   "1 a 65535).")
                               .arg(Texto::recortado(ini.valor(origen, "Puerto"), 40)));
        fuente.puerto = *puerto;
        fuente.baseDatos = ini.valor(origen, "BaseDatos");
        fuente.usuario = ini.valor(origen, "Usuario");
        fuente.clave = ini.valor(origen, "Clave");
        fuente.usuarioConsultas = ini.valor(origen, "UsuarioConsultas");
        fuente.claveConsultas = ini.valor(origen, "ClaveConsultas");
        // Without a name the server's client takes a database of its own
        // choosing (the account's), never the clinic's.
        if (fuente.baseDatos.isEmpty())
            return rechazo("no indica la base de datos.");
    }
    return true;
}

} // namespace

bool resolver(const QString &cadena, FuenteDatos &fuente, QString *error)
{
    if (esRespaldo(cadena))
        return resolverEn(ArchivoIni(), cadena, fuente, error);
    QString ilegible;
    const ArchivoIni ini = iniVigente(&ilegible);
    if (!ilegible.isEmpty()) {
        fuente = FuenteDatos();
        if (error)
            *error = ilegible;
        return false;
    }
    return resolverEn(ini, cadena, fuente, error);
}

bool escribirPredeterminado(QString *error)
{
    const QString ruta = rutaIni();
    // One that cannot be read is not replaced: it may name a server's store.
    if (hayAlgo(ruta)) {
        const QString motivo = comprobarIni();
        if (!motivo.isEmpty() && error)
            *error = motivo;
        return motivo.isEmpty();
    }
    const QStringList lineas = {
        "# Origenes de datos de Clinara. Este archivo guarda claves: modo 0600.",
        "# Driver: QSQLITE (Archivo=), QPSQL (Servidor=, Puerto=, BaseDatos=, Usuario=, Clave=)",
        "",
        "[General]",
        "# Equipos de la agenda que pueden pedir abrir un paciente (separados por ;).",
        "RemitentesPermitidos=",
        "",
        QString("[%1]").arg(kFuenteDatos),
        "Driver=QSQLITE",
        QString("Archivo=%1").arg(kArchivoDatos),
        QString("ClaveCadena=%1").arg(letrasAzar(9)),
        "",
        QString("[%1]").arg(kFuenteReferencia),
        "Driver=QSQLITE",
        QString("Archivo=%1").arg(kArchivoReferencia),
        "SoloLectura=1",
        QString("ClaveCadena=%1").arg(letrasAzar(14)),
    };
    const Texto::Resultado r =
        Texto::escribirLineas(ruta, lineas, Texto::Respaldo::Utf8, /*permisosPrivados=*/true);
    if (!r.ok && error)
        *error = r.error;
    return r.ok;
}

bool fijarValores(const QString &seccion, const QList<QPair<QString, QString>> &valores,
                  QString *error)
{
    const auto falla = [error](const QString &m) {
        if (error)
            *error = m;
        return false;
    };
    QStringList lineas;
    QString motivo;
    if (!Texto::leerLineas(rutaIni(), lineas, &motivo))
        return falla(textoIniIlegible(motivo));
    // The section as ArchivoIni reads it: each of its headers however
    // written, its lines up to the next header; a key set in every block
    // that has it, as the reader takes the last one.
    int inicio = -1;
    QVector<bool> enSeccion(lineas.size(), false);
    bool dentro = false;
    for (int i = 0; i < lineas.size(); ++i) {
        if (const auto nombre = seccionDeLinea(lineas.at(i))) {
            dentro = *nombre == seccion;
            if (dentro && inicio < 0)
                inicio = i;
        } else {
            enSeccion[i] = dentro;
        }
    }
    if (inicio < 0)
        return falla(QString("El origen de datos \"%1\" no está en %2.").arg(seccion, kArchivoIni));
    QStringList nuevas;
    for (const auto &[clave, valor] : valores) {
        const QString linea = clave + '=' + valor;
        bool puesta = false;
        for (int i = 0; i < lineas.size(); ++i) {
            const QString t = lineas.at(i).trimmed();
            const auto par = t.startsWith('#') || t.startsWith(';') ? std::nullopt : parDeLinea(t);
            if (enSeccion.at(i) && par && ArchivoIni::mismaClave(par->first, clave)) {
                lineas[i] = linea;
                puesta = true;
            }
        }
        if (!puesta)
            nuevas << linea;
    }
    for (int k = nuevas.size() - 1; k >= 0; --k)
        lineas.insert(inicio + 1, nuevas.at(k));
    const Texto::Resultado r =
        Texto::escribirLineas(rutaIni(), lineas, Texto::Respaldo::Utf8, /*permisosPrivados=*/true);
    if (!r.ok)
        return falla(r.error);
    // What the program wrote itself is what it means for the rest of the
    // session; other changes of the file wait for the next start.
    LeidoAlIniciar &leido = alIniciar();
    if (!leido.ruta.isEmpty() && leido.ruta == rutaIni())
        for (const auto &[clave, valor] : valores)
            leido.ini.fijar(seccion, clave, valor);
    return true;
}

QString textoIniIlegible(const QString &motivo)
{
    return QString("No se pudo usar %1, el archivo que dice a qué base de datos conectarse. %2 "
                   "Clinara no usa ninguna base de datos mientras no pueda usarlo, para no "
                   "trabajar sobre otra: no se creó ni se cambió nada. Revise ese archivo y sus "
                   "permisos.")
        .arg(kArchivoIni, Texto::oracion(motivo));
}

QString textoOrigenRechazado(const QString &origen, const QString &motivo)
{
    // Short: the sign-in's connection panel shows it in a small box.
    return QString("El origen de datos \"%1\" de %2 %3").arg(origen, kArchivoIni, motivo);
}

namespace
{

// Why the data-source file as read in `ini` cannot be used; "" when it can.
// `error` is what reading it said.
QString comprobarLeido(const ArchivoIni &ini, const QString &error)
{
    if (!error.isEmpty())
        return error;
    // The reference store is first opened long after the start (a lookup of
    // CIE10): what its section says wrong is said now. What the main one's
    // says wrong, the sign-in's connection test says on its panel.
    QString motivo;
    FuenteDatos referencia;
    if (!resolverEn(ini, QStringLiteral("Data Source=") + QLatin1String(kFuenteReferencia),
                    referencia, &motivo))
        return motivo;
    return QString();
}

} // namespace

QString comprobarIni()
{
    QString error;
    const ArchivoIni ini = leerIni(&error);
    return comprobarLeido(ini, error);
}

QString iniciarSesion()
{
    alIniciar() = LeidoAlIniciar();
    QString error;
    const ArchivoIni ini = leerIni(&error);
    const QString motivo = comprobarLeido(ini, error);
    if (motivo.isEmpty())
        alIniciar() = {rutaIni(), ini};
    return motivo;
}

int barrerTemporales()
{
    return data::barrerTemporales(Carpetas::programa(), QRegularExpression());
}

QString ajuste(const QString &clave, const QString &predeterminado)
{
    return iniVigente().valor(kGeneral, clave, predeterminado);
}

QString claveSinValor(const ArchivoIni &ini, const QString &seccion, QString *pista)
{
    for (const QString &linea : ini.lineasSinClave(seccion)) {
        if (!linea.contains('=') && claveConocida(linea))
            continue;
        if (pista)
            *pista = "escriba Clave=valor o quite la línea.";
        return QString("la línea \"%1\", que no es Clave=valor")
            .arg(Texto::recortado(linea, Texto::kCitaValor));
    }
    for (const QString &escrita : ini.clavesVacias(seccion)) {
        const QString clave = nombreDeClave(escrita);
        if (seccion == QLatin1String(kGeneral) && clave == QLatin1String(kAjusteVacioLeido))
            continue;
        if (pista) {
            if (clave == QLatin1String("Driver"))
                *pista = "indique QSQLITE (con Archivo=) o QPSQL (con Servidor=, BaseDatos=...).";
            else if (clave == QLatin1String("Archivo"))
                *pista = "no indica el archivo.";
            else if (clave == QLatin1String("BaseDatos"))
                *pista = "no indica la base de datos.";
            else
                *pista = "escriba su valor o quite la línea.";
        }
        return Texto::recortado(clave, Texto::kCitaNombre) + "= vacío";
    }
    return QString();
}

} // namespace Conexiones
} // namespace data
