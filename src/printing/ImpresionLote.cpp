/*
 * Previews or prints the ticked rows of a grid of stored documents. For each row, leerDocumento
 * reads the structure's design and the entry's values, and llenarInformeDocumento fills a report
 * from them within the print frame. In a preview each row is shown before the next is read; in a
 * print the reports gather in one vector that goes to the engine at the end. A row that cannot be
 * read is reported and counted, and the run goes on with the next.
 */
#include "printing/ImpresionLote.h"

#include "core/ErrorRegistro.h"
#include "core/Servicios.h"
#include "core/TextoFecha.h"
#include "data/Errores.h"
#include "data/Sesion.h"
#include "engine/APLwSysRep.h"
#include "engine/Disenos.h"
#include "engine/Instancias.h"
#include "printing/DisenoDocumento.h"
#include "printing/VisorDocumentoDatos.h"

#include <memory>
#include <vector>

namespace printing
{

namespace
{

const char *const kVentanaLote = "APLwDocumentosImprimirTodos";
const char *const kRutinaLote = "proImprimir";

// For the reasons this unit finds itself, with the program as the source. A failed read is
// reported directly instead, since it brings its own number, text and source.
void informarOmitido(int numero, const QString &descripcion, const QString &detalle,
                     QWidget *ventana)
{
    core::proErrorRegistrar(numero, descripcion, QStringLiteral("Clinara"),
                            QLatin1String(kVentanaLote), QLatin1String(kRutinaLote),
                            data::sesion().ZUVGLvUsuarioNombre, detalle, ventana, true);
}

// Names the row in error details, with the grid row counted from 1, the table and the entry
// number.
QString nombreFila(int r, const FilaLote &f)
{
    return QStringLiteral("Documento \"%1\" (fila %2, %3 No. %4)")
        .arg(f.titulo)
        .arg(r)
        .arg(f.tabla, f.numero);
}

// The document of grid row `r` read and laid out, or false after reporting
// why it cannot be printed.
bool leerDocumento(int r, const FilaLote &f, const QString &noHistoria, QWidget *ventana,
                   DocumentoImpreso *d, QDate *fecha)
{
    // toInt refuses empty text, letters and values beyond an int. Such a row stops here, before
    // the store is asked.
    bool esNumero = false;
    const int numero = f.numero.trimmed().toInt(&esNumero);
    if (!esNumero) {
        informarOmitido(data::Errores::kSentenciaNoValida,
                        QStringLiteral("El número de documento \"%1\" no es un número; el "
                                       "documento no se imprime.")
                            .arg(f.numero),
                        nombreFila(r, f), ventana);
        return false;
    }
    const data::Sesion &s = data::sesion();
    DisenoDocumento diseno = leerDisenoDocumento(s.ZUVGLvConexionDatos, f.tabla);
    FirmaDocumento firma;
    EntradaLeida entrada;
    data::ErrorBd error;
    // A false return means the read itself failed, and `error` says why. An entry that is simply
    // gone is told apart afterwards by `entrada.hallada`.
    if (!leerValoresDocumento(s.ZUVGLvConexionDatos, f.tabla, noHistoria, numero,
                              s.ZUVGLvCarpetaReferencias, diseno, &firma, &error, &entrada)) {
        core::proErrorRegistrar(error.numero, error.descripcion, error.fuente,
                                QLatin1String(kVentanaLote), QLatin1String(kRutinaLote),
                                s.ZUVGLvUsuarioNombre, nombreFila(r, f) + ": " + error.detalle,
                                ventana, true);
        return false;
    }
    if (!entrada.hallada) {
        informarOmitido(data::Errores::kSinRegistroActual,
                        QStringLiteral("El documento ya no está guardado; no se imprime."),
                        nombreFila(r, f), ventana);
        return false;
    }
    // A calculated value is left out, its title and separator stay. Each
    // title keeps the band above its separator, as on the pane: a title as
    // high as its field would shrink into lines printed over the value.
    for (int k = 1; k < diseno.elementos.size(); ++k) {
        // Starts at 1, so element 0 keeps its value box setting whatever its type. The change is
        // made on this row's own copy of the design.
        ElementoDocumento &e = diseno.elementos[k];
        if (e.Objeto.tipo() == structures::TipoCampo::Calculado)
            e.cajaValor = false;
    }
    // The outputs are written only once every check has passed, so a false return leaves `d` and
    // `fecha` as they were.
    d->titulo = f.titulo;
    d->elementos = diseno.elementos;
    d->fecha = entrada.fecha.isValid() ? entrada.fecha.toString("dd/MM/yyyy") : QString();
    d->usuario = entrada.autor;
    d->firmaImagen = firma.imagen;
    d->firmaLinea1 = firma.linea1;
    d->firmaLinea2 = firma.linea2;
    *fecha = entrada.fecha;
    return true;
}

} // namespace

// Texts and lists are numbered separately: text 1 is the record number while list 1 is the
// document type. A change to the form's numbering must be followed here.
BloquePaciente bloqueDeFormulario(const core::FormularioPaciente &f)
{
    BloquePaciente b;
    b.Paciente = core::nombrePropio(f.nombre);
    b.NoHistoria = f.textos.value(1);
    b.TipoDocumento = f.listas.value(1);
    b.NoIdentidad = f.textos.value(2);
    const QString nacimiento = f.textos.value(7);
    b.FechaNacimiento = nacimiento.compare(QLatin1String("dd/mm/aaaa"), Qt::CaseInsensitive) == 0
                            ? QString()
                            : nacimiento;
    // Taken from the form as it stands, where bloqueDePanel works the age out from the birth date.
    b.Edad = f.edad;
    b.Genero = f.listas.value(2);
    b.EstadoCivil = f.listas.value(3);
    b.Ocupacion = f.listas.value(5);
    b.Entidad = f.listas.value(17);
    b.Telefono = f.textos.value(8);
    b.TelefonoO = f.textos.value(9);
    b.TelefonoM = f.textos.value(10);
    b.Correo = f.textos.value(12);
    return b;
}

QString captionLote(const QString &paciente, int fila, const QDate &fecha, const QString &titulo)
{
    // The row is padded to two digits, 3 giving "03", and a longer number such as 100 is kept
    // whole.
    return paciente + " - " + QStringLiteral("%1").arg(fila, 2, 10, QLatin1Char('0')) + " - " +
           (fecha.isValid() ? fecha.toString("yyyyMMdd") : QString()) + " - " + titulo;
}

ResultadoLote imprimirLote(const QVector<FilaLote> &filas, const BloquePaciente &paciente,
                           bool vistaPrevia, bool dialogo, QWidget *ventana)
{
    ResultadoLote resultado;
    if (!data::sesion().ZUVGLvPermisoDocumentosClinicosImprimir)
        return resultado;

    // The settings common to all rows. Each row takes a copy and changes only its caption, and the
    // final print job uses this one.
    engine::Impresion base;
    base.reporte = engine::codigoDocumento;
    base.vistaPrevia = vistaPrevia;
    base.dialogo = dialogo;
    base.modal = true;
    base.formulario = ventana;
    base.objeto = QLatin1String(kVentanaLote);
    base.rutina = QLatin1String(kRutinaLote);
    // Declared outside the loop because `base.lote` and its copies point to it until the job is
    // sent. Its unique_ptr elements own the reports.
    std::vector<std::unique_ptr<engine::Informe>> lote;
    if (!vistaPrevia)
        base.lote = &lote;

    // One data environment for the whole run.
    const engine::EntornoCargado entorno;
    if (vistaPrevia)
        engine::proReporteCerrar();
    for (int i = 0; i < filas.size(); ++i) {
        const FilaLote &f = filas.at(i);
        // Unticked rows count neither as printed nor as skipped. The others keep their grid
        // position: if only row 3 is ticked, its caption and its reports still say 3.
        if (!f.marcada)
            continue;
        DocumentoImpreso d;
        QDate fecha;
        // The record number of the patient block serves to find the entry, so `paciente` must be
        // the patient the rows belong to.
        if (!leerDocumento(i + 1, f, paciente.NoHistoria, ventana, &d, &fecha)) {
            ++resultado.omitidos;
            continue;
        }
        engine::Impresion impresion = base;
        impresion.caption = captionLote(paciente.Paciente, i + 1, fecha, f.titulo);
        const engine::ResultadoMarco r =
            engine::imprimirInforme(impresion, [&](engine::Llenado &l) {
                llenarInformeDocumento(l, d, paciente);
                return true;
            });
        // Vista is the outcome counted for a row shown, Apartado for one put aside for the common
        // job. A row with another outcome adds to neither counter, so the two may sum to less than
        // the ticked rows.
        if (r.desenlace == engine::Desenlace::Vista || r.desenlace == engine::Desenlace::Apartado)
            ++resultado.documentos;
        // The next document starts from the design, not from what this one showed.
        if (vistaPrevia)
            engine::descargar(engine::codigoDocumento);
    }
    if (vistaPrevia) {
        // One document shown is enough for the run to count as a preview. When every ticked row
        // was skipped, or none was ticked, it ends as SinSalida.
        resultado.desenlace =
            resultado.documentos ? engine::Desenlace::Vista : engine::Desenlace::SinSalida;
        return resultado;
    }
    // The job as a whole bears the patient's name alone, without row, date or title.
    base.caption = paciente.Paciente;
    // The engine's function of the same name, not a call to this one. Its outcome becomes that of
    // the whole run, while the counters keep what the loop found.
    resultado.desenlace = engine::imprimirLote(base, lote).desenlace;
    return resultado;
}

} // namespace printing
