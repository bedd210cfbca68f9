/*
 * Turns fixed texts, stored columns and live searches into the same text and code pairs, so a
 * caller can fill a popup without knowing where its entries come from. The fixed lists are built
 * on first use, while cargar() must have run before the stored ones hold anything; entradas()
 * picks between them by number and texto() searches what it returns. The searches for places and
 * occupations keep nothing and open a connection at each call. A failed search returns an empty
 * result, so only the optional error tells it from a search without matches.
 */
#include "patients/ListasPaciente.h"
#include "patients/ConstantesPAC.h"
#include "patients/RegistroPaciente.h"

#include "core/TextoFecha.h"

#include <QSqlRecord>

namespace patients
{

namespace
{

// The code is the position counted from 1, so "Pasaporte", third in its list, gets "3". Inserting
// or reordering texts renumbers those after them, and codes already stored would then name other
// entries; new texts belong at the end.
QVector<EntradaLista> fija(std::initializer_list<const char *> textos)
{
    QVector<EntradaLista> r;
    int n = 0;
    for (const char *t : textos)
        r.append({QString::fromUtf8(t), QString::number(++n)});
    return r;
}

const QVector<EntradaLista> &tipoDocumento()
{
    // Built on the first call and shared by later ones, which makes returning a reference valid
    // for the rest of the run.
    static const QVector<EntradaLista> l =
        fija({"Cédula de ciudadanía", "Cédula de extranjería", "Pasaporte", "Registro civil",
              "Tarjeta de identidad", "Adulto sin identificación", "Menor sin identificación",
              "Número único de identificación"});
    return l;
}

const QVector<EntradaLista> &genero()
{
    static const QVector<EntradaLista> l = fija({"Masculino", "Femenino"});
    return l;
}

const QVector<EntradaLista> &estadoCivil()
{
    static const QVector<EntradaLista> l =
        fija({"Casado(a)", "Divorciado(a)", "No Aplica", "Separado(a)", "Soltero(a)", "Union Libre",
              "Viudo(a)"});
    return l;
}

const QVector<EntradaLista> &zona()
{
    static const QVector<EntradaLista> l = fija({"Urbana", "Rural"});
    return l;
}

const QVector<EntradaLista> &parentesco()
{
    static const QVector<EntradaLista> l =
        fija({"Madre", "Padre", "Esposo (a)", "Hermano (a)", "Hijo (a)", "Otro Familiar",
              "Compañero (a)", "Amigo (a)", "Conocido (a)"});
    return l;
}

const QVector<EntradaLista> &vinculacion()
{
    // Serves items 18 and 20. ListasPAC::elegir() writes "Particular" and "Otro" into item 18 as
    // literals, so these spellings must stay the same in both places.
    static const QVector<EntradaLista> l =
        fija({"Contributivo", "Subsidiado", "Vinculado", "Particular", "Otro"});
    return l;
}

// Rows numbered from 1; a NULL keeps an empty entry in its place.
QVector<EntradaLista> numeradas(const data::ResultadoBd &r)
{
    QVector<EntradaLista> l;
    int n = 0;
    for (const QSqlRecord &fila : r.filas) {
        // Counted for NULL rows too: NULL, "A", "B" give an empty entry, then "A" with code 2 and
        // "B" with code 3. The codes are only positions in this reading and can shift when the
        // table changes.
        ++n;
        const QVariant v = fila.value(0);
        if (v.isNull())
            l.append({QString(), QString()});
        else
            l.append({v.toString(), QString::number(n)});
    }
    return l;
}

// Callers may pass no error target, so each failure is copied through this check.
void anotar(data::ErrorBd *destino, const data::ErrorBd &error)
{
    if (destino)
        *destino = error;
}

} // namespace

ListasPaciente::ListasPaciente() = default;

bool ListasPaciente::cargar(const QString &cadenaDatos, data::ErrorBd *error)
{
    struct Paso {
        const char *sql;
        QVector<EntradaLista> *lista;
    };
    const Paso pasos[] = {
        {"SELECT Remitido FROM Pacientes GROUP BY Remitido ORDER BY Remitido", &m_remitido},
        {"SELECT Nombre FROM Entidades WHERE Activo = ? ORDER BY Nombre", &m_entidades},
        {"SELECT EPS FROM Pacientes GROUP BY EPS ORDER BY EPS", &m_eps},
    };
    for (const Paso &p : pasos) {
        const QString sql = QString::fromLatin1(p.sql);
        // Only the entities statement has a placeholder, for the active flag; the other two must
        // be sent with no values to bind.
        const data::ResultadoBd r = data::Bd::consultar(
            cadenaDatos, sql, sql.contains(QLatin1Char('?')) ? QVariantList{true} : QVariantList{});
        // A list is replaced only after its own statement succeeded. If the entities fail, the
        // first list is already new, while the entities and the EPS list keep what they held
        // before the call.
        if (!r.ok) {
            anotar(error, r.error);
            return false;
        }
        *p.lista = numeradas(r);
    }
    return true;
}

QVector<EntradaLista> ListasPaciente::entradas(int lista) const
{
    switch (lista) {
    case 1:
        return tipoDocumento();
    case 2:
        return genero();
    case 3:
        return estadoCivil();
    case 6:
        return m_remitido;
    case 9:
        return zona();
    case 11:
        return parentesco();
    case 17:
        return m_entidades;
    case 18:
    case 20:
        return vinculacion();
    case 19:
        return m_eps;
    default:
        return {};
    }
}

QString ListasPaciente::texto(int lista, const QString &codigo) const
{
    // Compares codes as text: texto(1, "3") gives "Pasaporte", while "03" finds nothing.
    for (const EntradaLista &e : entradas(lista))
        if (e.codigo == codigo)
            return e.texto;
    return QString();
}

QVector<EntradaLista> ListasPaciente::lugares(const QString &cadenaReferencia, const QString &texto,
                                              data::ErrorBd *error)
{
    data::Conexion c(cadenaReferencia);
    if (!c.abierta()) {
        anotar(error, c.error());
        return {};
    }
    QVariantList valores;
    // The condition goes into the statement's text and `valores` goes to the same query, so the
    // two must come from one call and stay together.
    const QString condicion =
        core::funBuscarPatronCondicion(c, QStringLiteral("Ciudades.Ciudad"), texto, valores);
    const data::ResultadoBd r = c.consultar(
        QStringLiteral("SELECT Departamentos.Departamento, Ciudades.Ciudad, Ciudades.Zona, "
                       "Ciudades.CodigoDepartamento, Ciudades.CodigoCiudad FROM Departamentos "
                       "INNER JOIN Ciudades ON Departamentos.CodigoDepartamento = "
                       "Ciudades.CodigoDepartamento WHERE %1 "
                       "ORDER BY Ciudades.Ciudad, Departamentos.Departamento")
            .arg(condicion),
        valores);
    if (!r.ok) {
        anotar(error, r.error);
        return {};
    }
    QVector<EntradaLista> l;
    // The fields are read by their position in the SELECT, so its column order matters. A row with
    // "Antioquia", "Medellín", "05" and "001" in the columns used gives "Medellín (Antioquia)"
    // with code "05001".
    for (const QSqlRecord &f : r.filas)
        l.append({f.value(1).toString() + QStringLiteral(" (") + f.value(0).toString() +
                      QLatin1Char(')'),
                  f.value(3).toString() + f.value(4).toString()});
    return l;
}

QVector<EntradaLista> ListasPaciente::ocupaciones(const QString &cadenaDatos, const QString &texto,
                                                  bool crear, data::ErrorBd *error)
{
    data::Conexion c(cadenaDatos);
    if (!c.abierta()) {
        anotar(error, c.error());
        return {};
    }
    QVariantList valores;
    const QString condicion =
        core::funBuscarPatronCondicion(c, QStringLiteral("Nombre"), texto, valores);
    const data::ResultadoBd r = c.consultar(
        QStringLiteral("SELECT Nombre FROM Ocupaciones WHERE %1 ORDER BY Nombre").arg(condicion),
        valores);
    if (!r.ok) {
        anotar(error, r.error);
        return {};
    }
    QVector<EntradaLista> l;
    // Only case is ignored here: "medico" beside "Médico" may still be created.
    const QString buscado = texto.toUpper();
    // Compared with the text exactly as passed, outer spaces included; ListasPAC::abrir() trims it
    // beforehand. One equal name among the matches is enough to withhold the create entry.
    bool existe = false;
    for (const QSqlRecord &f : r.filas) {
        const QString nombre = f.value(0).toString();
        l.append({nombre, nombre});
        existe = existe || nombre.toUpper() == buscado;
    }
    // The caption shows the text capitalized, but the code is the same constant for every text, so
    // whoever stores the occupation has to take its name from the item.
    if (!existe && crear)
        l.append({QStringLiteral("Crear '") + core::funTextoCapitalizar(texto) + QLatin1Char('\''),
                  QString::fromLatin1(kCrearOcupacion)});
    return l;
}

bool ListasPaciente::crearOcupacion(const QString &cadenaDatos, const QString &nombre,
                                    data::ErrorBd *error)
{
    // Inserts without looking for an equal name first; ocupaciones() does that comparison when it
    // offers the entry. The cut comes after sinControles(), so the length limit counts only the
    // characters that will be stored.
    const data::ResultadoBd r = data::Bd::ejecutar(
        cadenaDatos, QStringLiteral("INSERT INTO Ocupaciones (Nombre) VALUES (?)"),
        {sinControles(nombre).left(kLargoListaEscrita)});
    if (!r.ok)
        anotar(error, r.error);
    return r.ok;
}

} // namespace patients
