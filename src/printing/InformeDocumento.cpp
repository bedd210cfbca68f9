/*
 * Prints one clinical document: it reads the patient's row, turns it into header texts and gives
 * the print engine a callback that fills the report. Permission, a query that worked and a row
 * found are tested in that order, and a failed test returns a default result before the engine is
 * called. The filling takes the document and patient block as plain structs, but the house lines
 * and header image come from the session at the moment the callback runs.
 */
#include "printing/InformeDocumento.h"

#include "core/ErrorRegistro.h"
#include "core/Regional.h"
#include "core/TextoFecha.h"
#include "data/Bd.h"
#include "data/Sesion.h"
#include "engine/Disenos.h"
#include "structures/TiposCampo.h"
#include "ui/Mensajes.h"

#include <QFileInfo>

#include <utility>

namespace printing
{

namespace
{

constexpr int kEncabezado = 1, kDetalle = 3, kPie = 4, kPieInforme = 5;

// These two names go to the error log and to the print job alike, so a failed query and the report
// carry the same origin.
const char *const kModuloInforme = "APLmAPP_proAPP";
const char *const kRutinaInforme = "proModuloDOC_proDocPUTimprimir";

// The rectangle is copied number for number, with no unit conversion, so the control has to use
// the twips in which the element was laid out.
void colocar(engine::Control *c, const QRect &r)
{
    c->left = r.x();
    c->top = r.y();
    c->width = r.width();
    c->height = r.height();
}

// A column absent from the row yields an invalid QVariant, which is null too, so a misspelt name
// prints as an empty text instead of failing.
QString columna(const QSqlRecord &fila, const char *nombre)
{
    const QVariant v = fila.value(QLatin1String(nombre));
    return v.isNull() ? QString() : v.toString();
}

void encabezado(engine::Llenado &l, const DocumentoImpreso &d, const BloquePaciente &p)
{
    const data::Sesion &s = data::sesion();
    l.ponerCaption(kEncabezado, "Documento", d.titulo);
    // With no image path in the session the control is left as designed.
    if (!s.ZUVGLvInformesImagen.isEmpty())
        l.ponerImagen(kEncabezado, "EncabezadoImagen", s.ZUVGLvInformesImagen);
    l.ponerCaption(kEncabezado, "EncabezadoLinea1", s.ZUVGLvInformesLinea1);
    l.ponerCaption(kEncabezado, "EncabezadoLinea2", s.ZUVGLvInformesLinea2);

    // The table holds pointers into `p`, so no text is copied; `p` has to outlive the loop, as a
    // parameter does.
    const std::pair<const char *, const QString *> controles[] = {
        {"Paciente", &p.Paciente},
        {"NoHistoria", &p.NoHistoria},
        {"TipoDocumento", &p.TipoDocumento},
        {"NoIdentidad", &p.NoIdentidad},
        {"FechaNacimiento", &p.FechaNacimiento},
        {"Edad", &p.Edad},
        {"Genero", &p.Genero},
        {"EstadoCivil", &p.EstadoCivil},
        {"Ocupacion", &p.Ocupacion},
        {"Correo", &p.Correo},
        {"Entidad", &p.Entidad},
        {"Telefono", &p.Telefono},
        {"TelefonoO", &p.TelefonoO},
        {"TelefonoM", &p.TelefonoM},
    };
    for (const auto &c : controles)
        l.ponerCaption(kEncabezado, c.first, *c.second);
}

// Element `i` goes to the controls whose names end in its index: element 2 fills Titulo2, Linea2
// and Texto2. A control that is not found is skipped and the others are still filled.
void ranura(engine::Llenado &l, int i, const ElementoDocumento &e)
{
    // The slot has to exist before its controls are looked up by name below.
    engine::asegurarRanura(l.informe(), i);
    const QString n = QString::number(i);
    if (engine::Control *t = l.control(kDetalle, "Titulo" + n))
        engine::ponerTituloRanura(*t, e.Titulo, e.titulo);
    if (engine::Control *linea = l.control(kDetalle, "Linea" + n)) {
        // Saved first, because colocar overwrites the height along with the place. A type without
        // a descriptor gets this height back too.
        const int alto = linea->height;
        colocar(linea, e.separador);
        // A separator field keeps its designed height; other lines theirs.
        const structures::DescriptorCampo *tipo = structures::descriptorCampo(e.Objeto);
        if (!tipo || !tipo->lineaAlta())
            linea->height = alto;
        linea->visible = true;
    }
    // An element without a value box gets its title and line only; its text control is not
    // touched.
    if (!e.cajaValor)
        return;
    if (engine::Control *texto = l.control(kDetalle, "Texto" + n)) {
        texto->caption = e.texto;
        texto->alineacion = e.derecha ? engine::Alineacion::Derecha : engine::Alineacion::Izquierda;
        colocar(texto, e.caja);
        texto->visible = true;
    }
}

} // namespace

// Several columns have other names than the fields they fill: Identificacion gives TipoDocumento,
// NoIdentificacion gives NoIdentidad and CorreoE gives Correo. The names must match those selected
// in sqlPacienteDocumento, since an unknown one reads as empty.
BloquePaciente bloqueDeFila(const QSqlRecord &p)
{
    const QDate nacimiento = core::Regional::leerFechaGuardada(p.value("FechaNacimiento"));
    BloquePaciente b;
    b.Paciente = columna(p, "Nombre");
    b.NoHistoria = columna(p, "NoHistoria");
    b.TipoDocumento = columna(p, "Identificacion");
    b.NoIdentidad = columna(p, "NoIdentificacion");
    // Without a valid birth date both the date and the age stay empty.
    if (nacimiento.isValid()) {
        b.FechaNacimiento = nacimiento.toString("dd/MM/yyyy");
        b.Edad = core::funEdadTexto(nacimiento);
    }
    b.Genero = columna(p, "Genero");
    b.EstadoCivil = columna(p, "EstadoCivil");
    b.Ocupacion = columna(p, "Ocupacion");
    b.Correo = columna(p, "CorreoE");
    b.Entidad = columna(p, "Entidad");
    b.Telefono = columna(p, "Telefono");
    b.TelefonoO = columna(p, "TelefonoOficina");
    b.TelefonoM = columna(p, "TelefonoMovil");
    return b;
}

QString sqlPacienteDocumento()
{
    return "SELECT NoHistoria, Nombre, Identificacion, NoIdentificacion, Genero, EstadoCivil, "
           "FechaNacimiento, Ocupacion, Telefono, TelefonoOficina, TelefonoMovil, CorreoE, "
           "Entidad FROM Pacientes WHERE NoHistoria = ?";
}

// An unreadable date leaves both separators standing: patient X and title T give "X -  - T".
QString captionDocumento(const QString &paciente, const QString &fecha, const QString &titulo)
{
    const QDate d = core::Regional::leerFecha(fecha.trimmed());
    return paciente + " - " + (d.isValid() ? d.toString("yyyyMMdd") : QString()) + " - " + titulo;
}

void llenarInformeDocumento(engine::Llenado &l, const DocumentoImpreso &d,
                            const BloquePaciente &paciente)
{
    encabezado(l, d, paciente);
    l.ponerCaption(kPie, "PieLinea1", data::sesion().ZUVGLvInformesLinea3);
    // Slots are numbered from 0 like the elements; an empty list touches no slot.
    for (int i = 0; i < d.elementos.size(); ++i)
        ranura(l, i, d.elementos.at(i));
    l.ponerCaption(kPieInforme, "Fecha", d.fecha);
    l.ponerCaption(kPieInforme, "Usuario", d.usuario);
    // A path that no longer leads to a file skips the image alone; the two signature lines are
    // still filled.
    if (!d.firmaImagen.isEmpty() && QFileInfo(d.firmaImagen).isFile())
        l.ponerImagen(kPieInforme, "Firma_Img", d.firmaImagen);
    l.ponerCaption(kPieInforme, "Firma_L1", d.firmaLinea1);
    l.ponerCaption(kPieInforme, "Firma_L2", d.firmaLinea2);
}

QString textoDatosNoCargados()
{
    return QStringLiteral("¡Upps lo siento!, no se puede imprimir el documento: no se pudieron "
                          "cargar sus datos. Ábrelo de nuevo e inténtalo otra vez.");
}

void avisarDatosNoCargados(QWidget *ventana)
{
    ui::Mensajes::informar(ventana, textoDatosNoCargados(), ui::IconoMensaje::Exclamacion);
}

engine::ResultadoMarco imprimirDocumento(bool vistaPrevia, bool dialogo, const QString &noHistoria,
                                         const DocumentoImpreso &documento, QWidget *ventana)
{
    const data::Sesion &s = data::sesion();
    if (!s.ZUVGLvPermisoDocumentosClinicosImprimir)
        return {};
    const data::ResultadoBd r =
        data::Bd::consultar(s.ZUVGLvConexionDatos, sqlPacienteDocumento(), {noHistoria});
    if (!r.ok) {
        data::ErrorBd e = r.error;
        // The statement shows only its placeholder, so the bound number is appended for the log:
        // history 123 ends the detail with " [NoHistoria 123]". The error is copied first because
        // the result is const.
        e.detalle = sqlPacienteDocumento() + QString(" [NoHistoria %1]").arg(noHistoria);
        core::proErrorRegistrar(e, kModuloInforme, kRutinaInforme, ventana, true);
        return {};
    }
    // Has to precede first() below, which needs at least one row.
    if (r.vacio())
        return {};
    const BloquePaciente paciente = bloqueDeFila(r.filas.first());

    engine::Impresion i;
    i.reporte = engine::codigoDocumento;
    i.vistaPrevia = vistaPrevia;
    i.dialogo = dialogo;
    i.formulario = ventana;
    i.caption = captionDocumento(s.ZUVGLvPacienteNombre, documento.fecha, documento.titulo);
    i.objeto = QLatin1String(kModuloInforme);
    i.rutina = QLatin1String(kRutinaInforme);
    // The callback holds references to `documento` and to the local `paciente`, so it is usable
    // only until this function returns.
    return engine::imprimirInforme(i, [&](engine::Llenado &l) {
        llenarInformeDocumento(l, documento, paciente);
        return true;
    });
}

} // namespace printing
