#include "prescriptions/AlmacenFormulario.h"

#include <QStringList>

namespace prescriptions
{

namespace
{

const char *const kComunes[] = {"OpcionIncluirNoIDPaciente",
                                "OpcionFormatoFecha",
                                "DiseñoFuentePaciente",
                                "DiseñoFuenteTamañoPaciente",
                                "DiseñoFuentePresc",
                                "DiseñoFuenteTamañoPresc",
                                "TipoFormulario"};

const char *const kComputador[] = {"DiseñoALinea1",
                                   "DiseñoALinea2",
                                   "DiseñoALinea3",
                                   "DiseñoALinea4",
                                   "DiseñoALinea5",
                                   "DiseñoAFuenteLinea1",
                                   "DiseñoAFuenteTamañoLinea1",
                                   "DiseñoAFuenteLineas",
                                   "DiseñoAFuenteTamañoLineas"};

const char *const kPreimpreso[] = {
    "DiseñoBOrientacion",     "DiseñoBFechaLeft",         "DiseñoBFechaTop",
    "DiseñoBPacienteLeft",    "DiseñoBPacienteTop",       "DiseñoBPrescripcionLeft",
    "DiseñoBPrescripcionTop", "DiseñoBPrescripcionWidth", "DiseñoBPrescripcionHeight"};

QVariant textoONulo(const QString &t)
{
    return t.isNull() ? QVariant(QMetaType(QMetaType::QString)) : QVariant(t);
}

} // namespace

bool leerDiseno(const QString &cadena, const QString &usuario, data::FormularioRegistro *registro,
                bool *encontrado, data::ErrorBd *error)
{
    *encontrado = false;
    const data::ResultadoBd r = data::Bd::consultar(cadena, data::sqlFormulario(), {usuario});
    if (!r.ok) {
        *error = r.error;
        return false;
    }
    if (r.vacio())
        return true;
    *encontrado = true;
    QString motivo;
    if (!data::leerFormulario(r.filas.first(), registro, &motivo)) {
        error->descripcion = motivo;
        error->fuente = "Formularios";
        error->detalle = data::sqlFormulario();
        return false;
    }
    return true;
}

QString sqlGuardarDiseno(bool computador)
{
    QStringList columnas{"Usuario"};
    for (const char *c : kComunes)
        columnas << QString::fromUtf8(c);
    if (computador)
        for (const char *c : kComputador)
            columnas << QString::fromUtf8(c);
    else
        for (const char *c : kPreimpreso)
            columnas << QString::fromUtf8(c);
    QStringList marcas, asignaciones;
    for (const QString &c : columnas) {
        marcas << "?";
        if (c != QLatin1String("Usuario"))
            asignaciones << c + " = excluded." + c;
    }
    return "INSERT INTO Formularios (" + columnas.join(", ") + ") VALUES (" + marcas.join(", ") +
           ") ON CONFLICT (Usuario) DO UPDATE SET " + asignaciones.join(", ");
}

bool guardarDiseno(const QString &cadena, const DisenoGuardar &d, data::ErrorBd *error)
{
    QVariantList valores{d.usuario,        d.incluirNoId,
                         d.formatoFecha,   d.fuentePaciente,
                         d.tamanoPaciente, d.fuentePresc,
                         d.tamanoPresc,    QString(d.computador ? "Computador" : "Litografía")};
    if (d.computador) {
        for (const QString &l : d.lineas)
            valores << textoONulo(l);
        valores << d.fuenteLinea1 << d.tamanoLinea1 << d.fuenteLineas << d.tamanoLineas;
    } else {
        valores << d.orientacion;
        for (const QString &p : d.posiciones)
            valores << p;
    }
    const data::ResultadoBd r = data::Bd::ejecutar(cadena, sqlGuardarDiseno(d.computador), valores);
    if (r.ok && r.filasAfectadas == 0) {
        error->descripcion = "El diseño no quedó guardado";
        error->fuente = "Formularios";
        error->detalle = sqlGuardarDiseno(d.computador);
        return false;
    }
    if (!r.ok)
        *error = r.error;
    return r.ok;
}

} // namespace prescriptions
