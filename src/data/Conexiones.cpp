#include "data/Conexiones.h"

#include "data/Carpetas.h"
#include "data/EscrituraArchivo.h"
#include "data/TextoArchivo.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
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
    const QString nombre = t.mid(1, t.size() - 2);
    // "[A] ; ver [B]" is no section "A] ; ver [B": a name holds no bracket.
    if (nombre.contains('[') || nombre.contains(']'))
        return std::nullopt;
    return nombre.trimmed();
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
    const auto rechazar = [&](const QString &texto) {
        m_secciones.clear();
        if (error)
            *error =
                QString("El archivo %1 tiene en la línea %2 %3").arg(ruta).arg(numero).arg(texto);
        return false;
    };
    for (const QString &linea : Texto::lineas(Texto::decodificar(bytes))) {
        ++numero;
        // A line break other readers take and this one does not (a carriage
        // return alone, a line or paragraph separator) would join two lines:
        // a key below another, or a section's header, would be read as
        // part of the line before it.
        if (linea.contains(QLatin1Char('\r')) || linea.contains(QLatin1Char('\f')) ||
            linea.contains(QChar(0x2028)) || linea.contains(QChar(0x2029)))
            return rechazar("un salto de línea que no es el de fin de línea (un retorno de carro "
                            "solo, un salto de página o un separador de línea): escriba cada "
                            "clave y cada sección en una línea propia.");
        const QString t = linea.trimmed();
        if (t.isEmpty() || t.startsWith('#') || t.startsWith(';'))
            continue;
        // A header is "[Name]" alone on its line. One with anything after
        // its "]", or none, or behind an invisible character (a byte-order
        // mark of a block pasted from another file), is no header to this
        // reader: its keys would be read in the section before it.
        qsizetype inicio = 0;
        while (inicio < t.size() && t.at(inicio).category() == QChar::Other_Format)
            ++inicio;
        if (inicio < t.size() && t.at(inicio) == QLatin1Char('[') &&
            (inicio > 0 || !seccionDeLinea(t)))
            return rechazar(QString("la sección \"%1\", que no es [Nombre] solo: escriba "
                                    "[Nombre] solo en su línea, sin nada delante ni detrás (una "
                                    "nota va en una línea propia que empiece por ; o #).")
                                .arg(Texto::recortado(t, Texto::kCitaNombre)));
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
            m_sueltas[seccion].append({t, numero});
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

QVector<ArchivoIni::ClaveEscrita> ArchivoIni::lineasSinClave(const QString &seccion) const
{
    return m_sueltas.value(seccion);
}

int ArchivoIni::lineaDe(const QString &seccion, const QString &clave) const
{
    int linea = 0;
    for (const ClaveEscrita &escrita : m_escritas.value(seccion))
        if (mismaClave(escrita.nombre, clave))
            linea = escrita.linea;
    return linea;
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

// The first section of `ini` that is `seccion`, one of the program's own
// (of kind `tipo`), written otherwise: in other letters, with other blanks
// or signs ("[general]", "[Quorvanta ZUV_KX]"), while the file has no
// `seccion` as written and that section holds a key the program reads in
// `seccion`. Passed over, it would leave the built-in values or the default
// store in force; its reader refuses it by name. Any other section is a
// clinic's or the family's own, whatever its name ("[Generales]",
// "[Quorvanta ZUV]"), and so is such a one beside `seccion` or with none of
// its keys: the program does not read it.
std::optional<ArchivoIni::ClaveEscrita> seccionParecida(const ArchivoIni &ini,
                                                        const QString &seccion, SeccionIni tipo)
{
    if (ini.tieneSeccion(seccion))
        return std::nullopt;
    const QString buscada = plegarClave(seccion);
    for (const ArchivoIni::ClaveEscrita &escrita : ini.secciones()) {
        if (plegarClave(escrita.nombre) != buscada)
            continue;
        for (const ArchivoIni::ClaveEscrita &clave : ini.clavesEscritas(escrita.nombre)) {
            const ClaveConocida *conocida = claveConocidaDe(clave.nombre);
            if (conocida && conocida->seccion == tipo)
                return escrita;
        }
    }
    return std::nullopt;
}

// The key the program reads in a section of kind `seccion` that `escrita`
// names otherwise: with other blanks or signs inside ("Base_Datos"), or by
// another name of its list ("Port", "Host", "Password"). Passed over, what
// leaving the key out gives would be taken: the client's default server or
// port, another store. Null for any other key, which the program passes
// over: a clinic's own, another program's, or one read in another section.
const ClaveConocida *claveQueParece(const QString &escrita, SeccionIni seccion)
{
    if (claveConocida(escrita))
        return nullptr;
    const QString plegada = plegarClave(escrita);
    for (const ClaveConocida &c : clavesConocidas())
        if (c.seccion == seccion &&
            (plegada == plegarClave(QLatin1String(c.nombre)) || c.otrosNombres.contains(plegada)))
            return &c;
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

// The first key of `seccion` of `ini` (of kind `tipo`) that names one the
// program reads there otherwise (claveQueParece), said as a refusal names it
// ("en la línea 5 la clave "Port", que Clinara no lee y se parece a Puerto:
// ..."); "" when there is none.
QString claveParecida(const ArchivoIni &ini, const QString &seccion, SeccionIni tipo)
{
    for (const ArchivoIni::ClaveEscrita &escrita : ini.clavesEscritas(seccion))
        if (const ClaveConocida *conocida = claveQueParece(escrita.nombre, tipo))
            return QString("en la línea %1 la clave \"%2\", que Clinara no lee y se parece a %3: "
                           "escriba %3= si es esa, o quite la línea.")
                .arg(escrita.linea)
                .arg(Texto::recortado(escrita.nombre, 40), QLatin1String(conocida->nombre));
    return QString();
}

// The first key the program reads that `seccion` of `ini` gives twice, in
// whatever letters (in one block, or in two under the section's name), said
// as a refusal names it, with both lines; "" when there is none. Taking the
// last line without a word would move the clinic to another store or server
// when a line is added at the end of the section ("Archivo=" of a store
// moved, below the one the section had).
QString claveRepetida(const ArchivoIni &ini, const QString &seccion)
{
    QHash<QString, int> primeras; // the key's name -> the line that first gives it
    for (const ArchivoIni::ClaveEscrita &escrita : ini.clavesEscritas(seccion)) {
        const ClaveConocida *conocida = claveConocidaDe(escrita.nombre);
        if (!conocida)
            continue;
        const QString nombre = QLatin1String(conocida->nombre);
        if (const auto primera = primeras.constFind(nombre); primera != primeras.cend())
            return QString("la clave \"%1\" dos veces, en las líneas %2 y %3: Clinara no elige "
                           "entre ellas; deje una sola.")
                .arg(nombre)
                .arg(*primera)
                .arg(escrita.linea);
        primeras.insert(nombre, escrita.linea);
    }
    return QString();
}

// Why the local settings of `ini` (the file at `ruta`) cannot be read as
// written: their section written otherwise while missing, which would be
// passed over for the built-in values, a key read elsewhere written among
// them or before the first section, one of theirs given twice or no value,
// or named otherwise.
QString motivoAjustes(const ArchivoIni &ini, const QString &ruta)
{
    if (const auto parecida = seccionParecida(ini, kGeneral, SeccionIni::General))
        return QString("El archivo %1 tiene en la línea %2 la sección [%3]: los ajustes de este "
                       "equipo van en la sección [%4], escrita así.")
            .arg(ruta, QString::number(parecida->linea),
                 Texto::recortado(parecida->nombre, Texto::kCitaNombre), kGeneral);
    if (const QString fuera = claveFueraDeLugar(ini, QString(), SeccionIni::Ninguna);
        !fuera.isEmpty())
        return QString("El archivo %1 tiene antes de su primera sección %2").arg(ruta, fuera);
    if (const QString fuera = claveFueraDeLugar(ini, kGeneral, SeccionIni::General);
        !fuera.isEmpty())
        return QString("El archivo %1 tiene en la sección [%2] %3").arg(ruta, kGeneral, fuera);
    if (const QString repetida = claveRepetida(ini, kGeneral); !repetida.isEmpty())
        return QString("El archivo %1 tiene en la sección [%2] %3").arg(ruta, kGeneral, repetida);
    QString pista;
    const QString vacia = claveSinValor(ini, kGeneral, &pista);
    if (!vacia.isEmpty())
        return QString("El archivo %1 tiene en la sección [%2] %3: %4")
            .arg(ruta, kGeneral, vacia, pista);
    // A setting named otherwise would leave its built-in value in force.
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
    } else if (!ini.tieneSeccion(kFuenteDatos)) {
        // A section written otherwise, with the main source's keys, is
        // meant for it.
        const auto parecida = seccionParecida(ini, kFuenteDatos, SeccionIni::Origen);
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
    if (const auto parecida = seccionParecida(ini, origen, SeccionIni::Origen)) {
        // A section written otherwise, with this source's keys, is meant for
        // it: taken as absent it would give the default store, another one.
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
    // A key read elsewhere, or for the other store, would be read nowhere,
    // and what leaving it out gives taken here: the default port, another
    // store, the built-in key of the requests.
    if (const QString fuera = claveFueraDeLugar(ini, origen, SeccionIni::Origen); !fuera.isEmpty())
        return rechazo("tiene " + fuera);
    if (const QString repetida = claveRepetida(ini, origen); !repetida.isEmpty())
        return rechazo("tiene " + repetida);
    // A key written and left empty says nothing of what is meant: neither
    // what leaving it out gives (the SQLite default, the client's default
    // port or socket folder, the system's account, the client's own
    // password files) nor anything else is guessed.
    QString pista;
    if (const QString vacia = claveSinValor(ini, origen, &pista); !vacia.isEmpty())
        return rechazo(QString("tiene %1: %2").arg(vacia, pista));
    // A key named otherwise would be passed over, and what leaving it out
    // gives taken instead: the client's default server or port, another store.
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
            return rechazo(QString("indica en la línea %1 el puerto \"%2\", que no es un "
                                   "número de puerto (de 1 a 65535).")
                               .arg(ini.lineaDe(origen, "Puerto"))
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
    // The file is there: its mode is the clinic's (0660 where a group of
    // accounts shares it), and stays.
    const Texto::Resultado r =
        Texto::escribirLineas(rutaIni(), lineas, Texto::Respaldo::Utf8, /*permisosPrivados=*/false);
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
    for (const ArchivoIni::ClaveEscrita &linea : ini.lineasSinClave(seccion)) {
        if (!linea.nombre.contains('=') && claveConocida(linea.nombre))
            continue;
        if (pista)
            *pista = "escriba Clave=valor o quite la línea.";
        return QString("en la línea %1 el texto \"%2\", que no es Clave=valor")
            .arg(linea.linea)
            .arg(Texto::recortado(linea.nombre, Texto::kCitaValor));
    }
    // An empty key the program does not read is a clinic's own, passed over
    // as the rest of it is.
    for (const QString &escrita : ini.clavesVacias(seccion)) {
        if (!claveConocida(escrita))
            continue;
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
        return QString("en la línea %1 %2= vacío")
            .arg(ini.lineaDe(seccion, escrita))
            .arg(Texto::recortado(clave, Texto::kCitaNombre));
    }
    return QString();
}

} // namespace Conexiones
} // namespace data
