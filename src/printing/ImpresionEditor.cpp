/*
 * Turns what the record-entry window holds into a printed or previewed document.
 * imprimirDocumentoEditor builds the patient block with bloqueDePanel, copies the document's
 * values, and lets llenarInformeDocumento fill the layout inside the print frame. An unreadable
 * birth date is noticed while the block is built but reported only during the fill, where the
 * frame's error reporting is at hand.
 */
#include "printing/ImpresionEditor.h"

#include "core/Regional.h"
#include "core/TextoFecha.h"
#include "data/Sesion.h"
#include "engine/Disenos.h"

namespace printing
{

namespace
{

constexpr int kBandaEncabezado = 1;
constexpr int kFechaNoValida = 13; // the runtime's type mismatch

} // namespace

BloquePaciente bloqueDePanel(const PanelPacienteImpreso &p, bool *fechaNoValida)
{
    BloquePaciente b;
    b.Paciente = p.titulo;
    // The array index is the label's own number, so entry 0 stays unused. Label 6 is skipped
    // because its date comes from `nacimiento`.
    b.NoHistoria = p.etiquetas[1];
    b.TipoDocumento = p.etiquetas[2];
    b.NoIdentidad = p.etiquetas[3];
    b.Genero = p.etiquetas[4];
    b.EstadoCivil = p.etiquetas[5];
    b.Ocupacion = p.etiquetas[7];
    b.Entidad = p.etiquetas[8];
    b.Correo = p.correo;
    const QStringList telefonos = p.telefonos.split(QStringLiteral("¶"));
    // value() gives an empty string past the end, so a text with fewer than three phones leaves
    // the remaining ones empty.
    b.Telefono = telefonos.value(0);
    b.TelefonoO = telefonos.value(1);
    b.TelefonoM = telefonos.value(2);

    const QString nacimiento = p.nacimiento.trimmed();
    // Cleared before the first return, so the caller gets a definite answer on each path.
    if (fechaNoValida)
        *fechaNoValida = false;
    if (nacimiento.isEmpty() ||
        nacimiento.compare(QLatin1String("dd/mm/aaaa"), Qt::CaseInsensitive) == 0)
        return b;
    // The text goes in before it is parsed and as typed. The trimmed copy serves only for the
    // tests.
    b.FechaNacimiento = p.nacimiento;
    const QDate fecha = core::Regional::leerFecha(nacimiento);
    if (fecha.isValid())
        b.Edad = core::funEdadTexto(fecha);
    else if (fechaNoValida)
        *fechaNoValida = true;
    return b;
}

QString captionEditor(const QString &paciente, const QDate &fecha, const QString &titulo)
{
    return paciente + " - " + (fecha.isValid() ? fecha.toString("yyyyMMdd") : QString()) + " - " +
           titulo;
}

engine::ResultadoMarco imprimirDocumentoEditor(bool vistaPrevia, bool dialogo,
                                               const DocumentoEditor &documento,
                                               const PanelPacienteImpreso &panel, QWidget *ventana,
                                               bool esperar)
{
    // Without the right, the caller gets a default-built result and nothing is composed.
    if (!data::sesion().ZUVGLvPermisoDocumentosClinicosImprimir)
        return {};
    bool fechaNoValida = false;
    const BloquePaciente paciente = bloqueDePanel(panel, &fechaNoValida);

    DocumentoImpreso d;
    d.titulo = documento.titulo;
    d.elementos = documento.elementos;
    // QDate prints as text only when valid, otherwise the date is left empty.
    d.fecha = documento.fecha.isValid() ? documento.fecha.toString("dd/MM/yyyy") : QString();
    d.usuario = documento.autor;
    d.firmaImagen = documento.firmaImagen;
    d.firmaLinea1 = documento.firmaLinea1;
    d.firmaLinea2 = documento.firmaLinea2;

    engine::Impresion i;
    i.reporte = engine::codigoDocumento;
    i.vistaPrevia = vistaPrevia;
    i.modal = esperar;
    i.dialogo = dialogo;
    i.formulario = ventana;
    i.caption = captionEditor(documento.paciente, documento.fecha, documento.titulo);
    i.objeto = QStringLiteral("APLwDocumentos");
    i.rutina = QStringLiteral("proGeneral_Documento_Imprimir");
    return engine::imprimirInforme(i, [&](engine::Llenado &l) {
        // The designed age caption has to be read before the fill, which may overwrite it. It is
        // put back below when the birth date could not be read.
        engine::Control *edad = l.informe().control(kBandaEncabezado, "Edad");
        const QString edadDisenada = edad ? edad->caption : QString();
        llenarInformeDocumento(l, d, paciente);
        if (fechaNoValida) {
            l.fallo(kFechaNoValida, QStringLiteral("No coinciden los tipos"));
            // The age keeps what it held, as a failed step leaves it.
            if (edad)
                edad->caption = edadDisenada;
        }
        // The reported date does not fail the fill: the document goes on with its age as designed.
        return true;
    });
}

} // namespace printing
