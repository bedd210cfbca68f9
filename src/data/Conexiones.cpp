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
    QString seccion;
    for (const QString &linea : Texto::lineas(Texto::decodificar(bytes))) {
        const QString t = linea.trimmed();
        if (t.isEmpty() || t.startsWith('#') || t.startsWith(';'))
            continue;
        if (const auto nombre = seccionDeLinea(t)) {
            seccion = *nombre;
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
    }
    return true;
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

QString ArchivoIni::seccionParecida(const QString &seccion) const
{
    // Beside the section written right too: which of the two is meant
    // cannot be told, so neither is taken.
    for (auto s = m_secciones.cbegin(); s != m_secciones.cend(); ++s)
        if (s.key() != seccion && mismaClave(s.key(), seccion))
            return s.key();
    return QString();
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

// The keys the program reads, by the names it gives them: those of a data
// source's section, then the settings of [General].
constexpr const char *kClavesConocidas[] = {
    "Driver", "Archivo", "SoloLectura", "Servidor", "Puerto", "BaseDatos", "Usuario", "Clave",
    "UsuarioConsultas", "ClaveConsultas", "ClaveCadena",
    // [General]
    "RemitentesPermitidos", "ClaveDatagrama", "ProgramaImagenes", "ProgramaRespaldo",
    "EditorImagenes", "AyudaServidor", "AyudaAsistencia1", "AyudaAsistencia2", "AyudaAsistencia3",
    "AyudaAsistencia4", "AyudaLineaNacional", "AyudaLineaMensajeria", "AyudaLineaLocal",
    "AyudaCiudad", "AyudaSitioNombre", "AcercaSitioFabricante", "AcercaSitioProducto"};

// The one setting whose empty value is a value: the list of no computer
// (the file the program writes gives it so).
constexpr const char *kAjusteVacioLeido = "RemitentesPermitidos";

// The key the program reads that `escrita` is, in whatever letters it was
// written; null when it reads no such key. `escrita` is folded once: a line
// of a damaged file may hold millions of characters.
const char *claveConocidaDe(const QString &escrita)
{
    const QString leida = claveLeida(escrita);
    for (const char *conocida : kClavesConocidas)
        if (leida == claveLeida(QLatin1String(conocida)))
            return conocida;
    return nullptr;
}

// `escrita` by the name the program gives that key; as written when the
// program reads no such key.
QString nombreDeClave(const QString &escrita)
{
    const char *conocida = claveConocidaDe(escrita);
    return conocida ? QString(QLatin1String(conocida)) : escrita.trimmed();
}

// Whether `escrita`, in whatever letters, is a key the program reads.
bool claveConocida(const QString &escrita)
{
    return claveConocidaDe(escrita) != nullptr;
}

// Why the local settings of `ini` (the file at `ruta`) cannot be read as
// written: their section named in other letters, which would be passed
// over for the built-in values, or a key of theirs given no value.
QString motivoAjustes(const ArchivoIni &ini, const QString &ruta)
{
    if (const QString parecida = ini.seccionParecida(kGeneral); !parecida.isEmpty())
        return QString("El archivo %1 tiene la sección [%2]: los ajustes de este equipo van "
                       "en la sección [%3], escrita así.")
            .arg(ruta, parecida, kGeneral);
    QString pista;
    const QString vacia = claveSinValor(ini, kGeneral, &pista);
    if (!vacia.isEmpty())
        return QString("El archivo %1 tiene %2 en la sección [%3]: %4")
            .arg(ruta, vacia, kGeneral, pista);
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
    } else if (const QString parecida = ini.seccionParecida(kFuenteDatos);
               !parecida.isEmpty() || !ini.tieneSeccion(kFuenteDatos)) {
        // A section named in other letters is meant for the main source.
        if (error)
            *error = textoIniIlegible(
                parecida.isEmpty()
                    ? QString("El archivo %1 no tiene la sección [%2], la que dice dónde está la "
                              "base de datos de Clinara.")
                          .arg(ruta, kFuenteDatos)
                    : QString("El archivo %1 tiene la sección escrita [%2]: escriba su nombre como "
                              "[%3], la que dice dónde está la base de datos de Clinara.")
                          .arg(ruta, parecida, kFuenteDatos));
        ini = ArchivoIni();
    } else if (const QString ajustes = motivoAjustes(ini, ruta); !ajustes.isEmpty()) {
        if (error)
            *error = textoIniIlegible(ajustes);
        ini = ArchivoIni();
    }
    return ini;
}

QString claveDe(const QString &fuente)
{
    return leerIni().valor(fuente, "ClaveCadena");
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

bool resolver(const QString &cadena, FuenteDatos &fuente, QString *error)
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

    QString ilegible;
    const ArchivoIni ini = leerIni(&ilegible);
    if (!ilegible.isEmpty())
        return falla(ilegible);
    const auto rechazo = [&](const QString &motivo) {
        return falla(textoOrigenRechazado(origen, motivo));
    };
    if (const QString parecida = ini.seccionParecida(origen); !parecida.isEmpty()) {
        // A section named in other letters is meant for this source: taken
        // as absent it would give the default store, another one.
        return rechazo(QString("está escrito [%1]: escriba el nombre de la sección como "
                               "[%2].")
                           .arg(parecida, origen));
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
    QString pista;
    if (const QString vacia = claveSinValor(ini, origen, &pista); !vacia.isEmpty())
        return rechazo(QString("tiene %1: %2").arg(vacia, pista));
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
    return true;
}

QString textoIniIlegible(const QString &motivo)
{
    return QString("No se pudo usar %1, el archivo que dice a qué base de datos conectarse. %2 "
                   "Clinara no usa ninguna base de datos mientras no pueda usarlo, para no "
                   "trabajar sobre otra: no se creó ni se cambió nada. Revise ese archivo y sus "
                   "permisos.")
        .arg(kArchivoIni, motivo.endsWith('.') ? motivo : motivo + '.');
}

QString textoOrigenRechazado(const QString &origen, const QString &motivo)
{
    // Short: the sign-in's connection panel shows it in a small box.
    return QString("El origen de datos \"%1\" de %2 %3").arg(origen, kArchivoIni, motivo);
}

QString comprobarIni()
{
    QString error;
    leerIni(&error);
    if (!error.isEmpty())
        return error;
    // The reference store is first opened long after the start (a lookup of
    // CIE10): what its section says wrong is said now, as the main one's is.
    FuenteDatos referencia;
    if (!resolver(cadenaReferencia(), referencia, &error))
        return error;
    return QString();
}

int barrerTemporales()
{
    return data::barrerTemporales(Carpetas::programa(), QRegularExpression());
}

QString ajuste(const QString &clave, const QString &predeterminado)
{
    return leerIni().valor(kGeneral, clave, predeterminado);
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
