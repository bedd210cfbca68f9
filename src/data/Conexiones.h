#pragma once

#include <QList>
#include <QMap>
#include <QPair>
#include <QString>
#include <QStringList>
#include <QVector>

#include <optional>

namespace data
{

// A small INI file: "[section]" headers, "key=value" lines, '#' or ';' comments.
// Every key of the program's settings files is read here, by one rule: a key
// is found whatever the letter case it was written in ("puerto", "PUERTO"),
// as settings files of this kind are read everywhere; a section name is the
// data source's name and is matched as written (blanks around it aside).
class ArchivoIni
{
public:
    // False, with `error` (may be null) saying why, naming the file, when
    // the file cannot be read or holds no text (Texto::motivoNoTexto).
    bool leer(const QString &ruta, QString *error = nullptr);
    // The value of `clave` (the last line that gives it), trimmed;
    // `predeterminado` when the section or the key is not there.
    QString valor(const QString &seccion, const QString &clave,
                  const QString &predeterminado = QString()) const;
    // Whether the section gives `clave` at all, with a value or empty.
    bool tieneClave(const QString &seccion, const QString &clave) const;
    // The keys of `seccion` its last line gives with nothing after "="
    // (blanks aside), as they were written, in the order of the file.
    QStringList clavesVacias(const QString &seccion) const;
    bool tieneSeccion(const QString &seccion) const { return m_secciones.contains(seccion); }
    // A whole number written in `clave`: digits only, from `minimo` to
    // `maximo`; `predeterminado` when the key is absent; nothing when it is
    // empty or holds anything else (a sign, a blank inside, a letter, a
    // number out of range), which no caller may take for the default.
    std::optional<int> numero(const QString &seccion, const QString &clave, int minimo, int maximo,
                              int predeterminado) const;
    // Whether two key names are the same key.
    static bool mismaClave(const QString &a, const QString &b);

    // A key or a section's name as written, with the number of the line
    // (from 1) that gives it.
    struct ClaveEscrita {
        QString nombre;
        int linea = 0;
    };
    // Every "key=value" line of `seccion`, in the order of the file; those
    // before the first header are of the section "".
    QVector<ClaveEscrita> clavesEscritas(const QString &seccion) const
    {
        return m_escritas.value(seccion);
    }
    // The lines of `seccion` that are no "key=value": text without "=", or
    // "=" with no key before it, as written, with their numbers.
    QVector<ClaveEscrita> lineasSinClave(const QString &seccion) const;
    // The number of the last line of `seccion` that gives `clave`; 0 when
    // none does.
    int lineaDe(const QString &seccion, const QString &clave) const;
    // Every section's name, with the line of its first header, in the order
    // of the file.
    QVector<ClaveEscrita> secciones() const { return m_cabeceras; }
    // Gives `clave` the value `valor` in `seccion`, as a line of the file
    // would (what the program itself wrote into it).
    void fijar(const QString &seccion, const QString &clave, const QString &valor);

private:
    QMap<QString, QMap<QString, QString>> m_secciones; // keys case-folded
    QMap<QString, QStringList> m_orden;                // each section's keys as written
    QMap<QString, QVector<ClaveEscrita>> m_sueltas;    // each section's lines without a key
    QMap<QString, QVector<ClaveEscrita>> m_escritas;   // each section's key lines
    QVector<ClaveEscrita> m_cabeceras;                 // each section's first header
};

// What a data-source name resolves to.
struct FuenteDatos {
    QString driver;   // QSQLITE, QPSQL, QODBC
    QString archivo;  // SQLite file (absolute)
    QString servidor; // PostgreSQL / ODBC
    int puerto = 0;
    QString baseDatos;
    QString usuario;
    QString clave;
    bool soloLectura = false;
    bool inmutable = false; // SQLite file that never changes while open (backup copies)
    // Server sources: the account the queries of document structures run as.
    QString usuarioConsultas;
    QString claveConsultas;
};

// The connection-string forms ("Provider=...;Data Source=<name>") and their
// resolution through the program folder's data-source file Conexiones.ini.
namespace Conexiones
{

inline constexpr const char *kFuenteDatos = "Quorvanta ZUV-KX";
inline constexpr const char *kFuenteReferencia = "Quorvanta ZUVREF";
inline constexpr const char *kArchivoDatos = "ZUV Datos.mdb";
inline constexpr const char *kArchivoReferencia = "ZUV Referencias.db";
inline constexpr const char *kArchivoIni = "Conexiones.ini";

QString rutaIni();
// "Provider=MSDASQL.1;Password=<clave>;Persist Security Info=True;Data Source=Quorvanta ZUV-KX"
QString cadenaDatos();
QString cadenaReferencia();
// "Provider=Microsoft.ACE.OLEDB.12.0;Data Source=<file>;Jet OLEDB:Database Password=<clave>"
QString cadenaRespaldo(const QString &archivo);
// The first 18 characters are "Provider=Microsoft".
bool esRespaldo(const QString &cadena);
// The value of one "name=value" element of a connection string.
QString parametro(const QString &cadena, const QString &nombre);

// Resolves a connection string to a data source, through Conexiones.ini as
// the session read it (iniciarSesion); false with a message when the name is
// unknown, the entry is incomplete, gives a key it reads twice or one read
// elsewhere, or names one of its keys otherwise (another name of its list,
// other blanks or signs), or the data-source file is there and cannot be
// read (never the defaults in its place).
bool resolver(const QString &cadena, FuenteDatos &fuente, QString *error = nullptr);

// "" when Conexiones.ini can be read and has the main data source's section,
// or is not there yet (a first start: the defaults); otherwise why not (it
// cannot be read, is empty, is no text or text in an encoding not read, has
// no such section), naming the file and the reason.
QString comprobarIni();
// The start of a session: reads Conexiones.ini once and checks it as
// comprobarIni() does. When it can be used, the data sources it gives and
// its settings are this session's: resolver(), ajuste() and the connection
// strings answer from what was read now, whatever the file becomes (another
// store, unreadable, gone) until the next start; only what the program
// writes into it itself (fijarValores) is taken in. Before a session starts,
// or when the program folder is another, they read the file each time.
QString iniciarSesion();
// The message for a data-source file that cannot be used for `motivo` (the
// reader's own words, which name the file).
QString textoIniIlegible(const QString &motivo);
// The refusal of a data source whose section cannot be used, naming the
// file: `motivo` says what the section of "<origen>" lacks or holds.
QString textoOrigenRechazado(const QString &origen, const QString &motivo);

// Writes the default Conexiones.ini (mode 0600) when nothing is at its name;
// one that is there and cannot be read is kept, and false is returned.
bool escribirPredeterminado(QString *error = nullptr);

// Sets `valores` (key, value) in section `seccion` of Conexiones.ini, a key
// already there in its place, a new one right under the section's header;
// the rest of the file stays as written. False with a message on failure.
bool fijarValores(const QString &seccion, const QList<QPair<QString, QString>> &valores,
                  QString *error = nullptr);

// `n` capital letters drawn from the system's random source (keys, passwords).
QString letrasAzar(int n);

// Removes the temporaries that a write killed half-way left in the program
// folder (data::barrerTemporales): those of Conexiones.ini hold the stores'
// passwords.
int barrerTemporales();

// A local setting from the [General] section of Conexiones.ini as the
// session read it (iniciarSesion); the default when the file has none or,
// before a session started, cannot be read (the start refuses such a file,
// and one whose settings cannot be read as written: comprobarIni).
QString ajuste(const QString &clave, const QString &predeterminado = QString());

// The one rule for a key written with nothing after "=": such a key is
// refused, naming the file, never taken as left out (which gives another
// store, server, account or program), in a data source's section and in
// [General]. The one setting whose empty value says something of its own
// (`RemitentesPermitidos`: no computer) is read as written. "" when
// `seccion` of `ini` gives every key a value; otherwise what is wrong
// ("Puerto= vacío", with the name the program gives the key; for a line that
// is no "key=value" at all, that line), and `pista` what to write. A line
// without "=" naming a key the program reads is that key given nothing.
QString claveSinValor(const ArchivoIni &ini, const QString &seccion, QString *pista = nullptr);

} // namespace Conexiones
} // namespace data
