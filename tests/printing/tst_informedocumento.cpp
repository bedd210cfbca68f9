/*
 * Reads a stored clinical document from a test database, hands it to the report as a preview or a
 * printout, and checks what comes out. Previews are checked through the controls of the loaded
 * report, printouts through the words and positions read back from a PDF. The database is built
 * once for all tests, while the session, the log mark and the list of shown errors are renewed
 * before each one, and the report and dialog handler are dropped after it. Layout is measured in
 * twips and the PDF in points, so boxes are converted before they are compared.
 */
#include "data/Bd.h"
#include "data/Sesion.h"
#include "engine/APLwSysRep.h"
#include "engine/Disenos.h"
#include "engine/EntornoDatos.h"
#include "engine/Instancias.h"
#include "fixtures/ClinicaPrueba.h"
#include "printing/InformeDocumento.h"
#include "printing/LectorPdf.h"
#include "printing/PaginaPintada.h"
#include "printing/SalidaPrueba.h"
#include "printing/VisorDocumentoDatos.h"
#include "structures/Campo.h"

#include <QDir>
#include <QImage>
#include <QPointer>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

using namespace printing;

// Stored as the name of patient H300 and later compared with the printed words, so both sides must
// use this one constant.
static const QString kNombreLargo =
    QStringLiteral("Maria Alejandra Del Pilar Gutierrez De Piñeres");

// The clinical-document report of a stored document: its composition, its
// preview and its printout.
class TstInformeDocumento : public QObject
{
    Q_OBJECT

    std::unique_ptr<ClinicaPrueba> m_clinica;
    // Holds the signature folder, the logo and the PDFs, and is deleted together with the test
    // object.
    QTemporaryDir m_datos;
    qint64 m_tamRegistro = 0;

    // Adds one field to the layout of EVOLUCION. Only order, name, kind, top and format vary; the
    // left margin, width and height are the same for each field, so fields are told apart on the
    // page by their top alone.
    bool campo(int orden, const QString &nombre, const QString &objeto, double superior,
               const QString &formato = QString())
    {
        return m_clinica->ejecutar(
            "INSERT INTO EstructuraDocumentosD (Documento, Orden, Campo, Titulo, Objeto, "
            "MLateral, MSuperior, TAncho, TAlto, Formato, Datos, Requerido, Activo) "
            "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
            {"EVOLUCION", orden, nombre, "Título " + nombre, objeto, "1", QString::number(superior),
             "8", "1", formato, "ZUV5¶¶", "0", true});
    }

    // The stored document 1 of patient 1234 as the pane shows it.
    DocumentoImpreso documento() const
    {
        // The layout is read first and the values are then filled into that same object, which
        // also yields the signature. In the resulting list the index of a field equals its Orden:
        // motivo is element 1, peso 2, control 3 and sep 4. Element 0 is none of the fields added
        // by campo. Tests that pick elements by number rely on this.
        DocumentoImpreso d;
        d.titulo = "Evolución médica";
        d.fecha = "15/03/2024";
        d.usuario = "Dra Ruiz";
        DisenoDocumento diseno = leerDisenoDocumento(m_clinica->cadenaDatos(), "EVOLUCION");
        FirmaDocumento firma;
        data::ErrorBd error;
        // A failed read does not stop here: the reason goes to the test output and the document is
        // returned with what it has, leaving the caller's checks to fail.
        if (!leerValoresDocumento(m_clinica->cadenaDatos(), "EVOLUCION", "1234", 1,
                                  data::sesion().ZUVGLvCarpetaReferencias, diseno, &firma, &error))
            qWarning() << error.descripcion;
        d.elementos = diseno.elementos;
        d.firmaImagen = firma.imagen;
        d.firmaLinea1 = firma.linea1;
        d.firmaLinea2 = firma.linea2;
        return d;
    }

    // Log lines written since the current test began; the mark taken in init hides those of
    // earlier tests.
    QList<QStringList> registro() const
    {
        return lineasRegistro(m_clinica->programa() + "SE.log", m_tamRegistro);
    }

    // Looks into the report that imprimirDocumento has filled, so it is called after a preview.
    // Band 1 holds the patient's data, band 3 the numbered slots for titles, texts and lines, and
    // band 5 the signature.
    static engine::Control *control(int banda, const char *nombre)
    {
        return engine::instancia(engine::codigoDocumento)->control(banda, nombre);
    }

    // Prints `d` of patient `noHistoria` to a PDF and reads its words back.
    QVector<PalabraPdf> imprimirYLeer(const DocumentoImpreso &d, const QString &noHistoria,
                                      const QString &nombre)
    {
        const QString pdf = m_datos.path() + "/" + nombre + ".pdf";
        // The print dialog is answered by this handler, so it must be in place before printing
        // starts.
        m_clinica->plataforma()->alEjecutar = imprimirEnPdf(pdf);
        const engine::ResultadoMarco r = imprimirDocumento(false, true, noHistoria, d, nullptr);
        // Any outcome but a finished print gives an empty list, so callers should check for words
        // first; otherwise a print that never happened would pass a test for overlaps.
        if (r.desenlace != engine::Desenlace::Impreso)
            return {};
        return palabrasPdf(pdf);
    }

    // A control of the report header where the first page prints it, in points.
    static QRectF cajaEncabezado(const char *nombre)
    {
        // Control positions are relative to their band, and band 1 is the first on the page, so
        // adding the margins gives the place on paper. A point is 20 twips, so a control 1440
        // twips from the edge is found at 72 points.
        auto inf = engine::APLrepDocumento();
        const engine::Control *c = inf->control(1, nombre);
        return puntosDeTwips(QRectF(inf->margenes().izq() + c->left, inf->margenes().sup() + c->top,
                                    c->width, c->height));
    }

private Q_SLOTS:
    void initTestCase()
    {
        m_clinica = std::make_unique<ClinicaPrueba>();
        QVERIFY(m_clinica->valida());
        QVERIFY(QDir(m_datos.path()).mkpath("Referencias"));
        QVERIFY(m_clinica->agregarPaciente("1234", "Paciente Ejemplo", "900100"));
        // The apostrophe would end a string literal early if the history number were pasted into
        // SQL text instead of being bound.
        QVERIFY(m_clinica->agregarPaciente("H'1", "Paciente Comilla", "900200"));
        QVERIFY(m_clinica->agregarPaciente("H300", kNombreLargo, "1098765432"));
        QVERIFY(m_clinica->ejecutar("UPDATE Pacientes SET FechaNacimiento = ? WHERE NoHistoria = ?",
                                    {QDate(1987, 5, 1), "H300"}));
        QVERIFY(m_clinica->ejecutar("UPDATE Pacientes SET FechaNacimiento = ?, Genero = ?, "
                                    "Telefono = ? WHERE NoHistoria = ?",
                                    {QDate(1980, 7, 14), "Femenino", "3001234567", "1234"}));
        QVERIFY(m_clinica->agregarUsuario("Dra Ruiz", "clave1"));
        // The signature of a document belongs to the user who registered it: a preference switches
        // it on and two lines of text go with the picture.
        QVERIFY(m_clinica->ejecutar(
            "UPDATE Usuarios SET KXpreferenciaDCFirma = ?, KXpreferenciaDCFirmaL1 = ?, "
            "KXpreferenciaDCFirmaL2 = ? WHERE Nombre = ?",
            {"1", "Dra. Ruiz Gómez", "Registro médico 4455", "Dra Ruiz"}));
        QVERIFY(m_clinica->ejecutar(
            "INSERT INTO EstructuraDocumentos (Documento, Titulo, Activo) VALUES (?, ?, ?)",
            {"EVOLUCION", "Evolución médica", true}));
        // There is no column for sep, because a separator has a title and a line but no stored
        // value.
        QVERIFY(m_clinica->ejecutar(
            "CREATE TABLE EVOLUCION (NoHistoria VARCHAR(15), NoDocumento INTEGER, "
            "motivo VARCHAR(50), peso DOUBLE PRECISION, control BOOLEAN)"));
        // Four kinds of field, one of each: plain text, a number whose format turns 1234 into
        // "1.234", a yes/no value printed as "Sí", and a separator.
        QVERIFY(campo(1, "motivo", "TXTCT", 2));
        QVERIFY(campo(2, "peso", "NUMER", 4, "#,##0"));
        QVERIFY(campo(3, "control", "OSINO", 6));
        QVERIFY(campo(4, "sep", "TTSEP", 8));
        QVERIFY(m_clinica->ejecutar(
            "INSERT INTO Documentos (NoHistoria, NoDocumento, Clasificacion, Fecha, Hora, "
            "RegistroUsuario) VALUES (?, ?, ?, ?, ?, ?)",
            {"1234", 1, "Normal", QDate(2024, 3, 15), "09:30:00", "Dra Ruiz"}));
        QVERIFY(m_clinica->ejecutar("INSERT INTO EVOLUCION (NoHistoria, NoDocumento, "
                                    "motivo, peso, control) VALUES (?, ?, ?, ?, ?)",
                                    {"1234", 1, "Dolor de cabeza", 1234, true}));
        QImage firma(60, 30, QImage::Format_RGB32);
        firma.fill(Qt::blue);
        // The file name is built from the user's name and must match "Dra Ruiz" exactly. The
        // format is passed explicitly because Qt cannot tell from the .res ending that a PNG is
        // wanted.
        QVERIFY(firma.save(m_datos.path() + "/Referencias/KXD_FirmaE_Dra Ruiz.res", "PNG"));
        engine::APLrepEntornoDatos::instancia().fijarConexion(m_clinica->cadenaDatos());
    }

    void init()
    {
        // The reset comes first, as it would wipe the values set below. Tests that need another
        // age format, a logo or no permission change that one value afterwards, and the next init
        // undoes it.
        data::reiniciarSesion();
        data::Sesion &s = data::sesion();
        s.ZUVGLvUsuarioNombre = "Dra Ruiz";
        s.ZUVGLvConexionDatos = m_clinica->cadenaDatos();
        s.ZUVGLvSesionFecha = QDate(2024, 3, 20);
        s.ZUVGLvCarpetaReferencias = m_datos.path() + "/Referencias/";
        s.ZUVGLvPermisoDocumentosClinicosImprimir = true;
        s.ZUVGLvPacienteNombre = "Paciente Ejemplo";
        s.ZUVGLvPacientesFormatoEdad = "Años";
        s.ZUVGLvInformesLinea1 = "Consultorio Médico Central";
        s.ZUVGLvInformesLinea3 = "Calle 10 # 20-30, Bogotá";
        // A log that does not exist yet has size 0, so the first lines ever written are still
        // counted.
        m_tamRegistro = QFileInfo(m_clinica->programa() + "SE.log").size();
        // The accessor gives a const reference to the fixture's own list; the cast lets it be
        // emptied, or messages from one test would show up in the next.
        const_cast<QStringList &>(m_clinica->erroresMostrados()).clear();
    }

    // Qt runs this after a failed test too. A handler left in place would send the next test's
    // printout to this test's PDF.
    void cleanup()
    {
        engine::proReporteCerrar();
        m_clinica->plataforma()->dialogos.clear();
        m_clinica->plataforma()->alEjecutar = nullptr;
    }

    // Every piece on the paper, narrow paper too: nothing drawn past its edge.
    void pdfConTodo_data()
    {
        QTest::addColumn<QSizeF>("papel"); // millimetres
        QTest::newRow("carta") << QSizeF(215.9, 279.4);
        QTest::newRow("media carta") << QSizeF(139.7, 215.9);
    }

    void pdfConTodo()
    {
        QFETCH(QSizeF, papel);
        const QString pdf = m_datos.path() + "/documento.pdf";
        m_clinica->plataforma()->alEjecutar =
            imprimirEnPdf(pdf, QPageSize(papel, QPageSize::Millimeter));
        const engine::ResultadoMarco r =
            imprimirDocumento(false, true, "1234", documento(), nullptr);
        QCOMPARE(r.desenlace, engine::Desenlace::Impreso);
        QCOMPARE(r.fallos, 0);
        const QString texto = textoPdf(pdf);
        // These pieces come from different sources: the patient row, the layout, the stored
        // values, the signature and the session's heading lines. Some show formatting as well,
        // such as 09:30:00 printed as "9:30:00 AM". On failure the missing text itself is the
        // message.
        for (const char *t : {"DOCUMENTO",
                              "Evolución médica",
                              "Paciente Ejemplo",
                              "CLINARA NO.",
                              "1234",
                              "14/07/1980",
                              "Título motivo",
                              "Dolor de cabeza",
                              "Título peso",
                              "1.234",
                              "Título control",
                              "Sí",
                              "Título sep",
                              "Fecha",
                              "Viernes 15/MAR/2024, 9:30:00 AM",
                              "Creación:",
                              "15/03/2024",
                              "Usuario",
                              "Dra Ruiz",
                              "Dra. Ruiz Gómez",
                              "Registro médico 4455",
                              "Consultorio Médico Central",
                              "Calle 10 # 20-30, Bogotá",
                              "Pagina No. 1 de 1"})
            QVERIFY2(texto.contains(QString::fromUtf8(t)), t);
        // Every word whole on the paper, the right column's too.
        const double ancho = papel.width() * 72 / 25.4;
        // The paper is 612 points wide for 215.9 mm and 396 for 139.7 mm; half a point is allowed
        // on the right for rounding.
        for (const PalabraPdf &w : palabrasPdf(pdf))
            QVERIFY2(w.caja.left() >= 0 && w.caja.right() <= ancho + 0.5,
                     qPrintable(QString("%1 en %2-%3 pt de %4")
                                    .arg(w.texto)
                                    .arg(w.caja.left())
                                    .arg(w.caja.right())
                                    .arg(ancho)));
        QVERIFY(registro().isEmpty());
    }

    void vistaPreviaConSuCaption()
    {
        imprimirDocumento(true, false, "1234", documento(), nullptr);
        // A QPointer turns null when the window it follows is deleted, which lets the end of this
        // test see whether the first host is gone.
        QPointer<engine::APLwSysRep> primera = engine::APLwSysRep::abierta();
        QVERIFY(primera);
        QCOMPARE(primera->ZUVLCvFormReport(), 31);
        QCOMPARE(primera->windowTitle(), QString("Paciente Ejemplo - 20240315 - Evolución médica"));
        // Slot i takes element i where the pane has it.
        const DocumentoImpreso d = documento();
        // Element 2 is peso: its text arrives already formatted, is set to the right as a number,
        // and keeps the box it has in the document.
        const engine::Control *texto = control(3, "Texto2");
        QCOMPARE(texto->caption, QString("1.234"));
        QCOMPARE(texto->alineacion, engine::Alineacion::Derecha);
        QCOMPARE(QRect(texto->left, texto->top, texto->width, texto->height),
                 d.elementos.at(2).caja);
        QCOMPARE(control(3, "Linea4")->height, d.elementos.at(4).separador.height());
        // Element 4 is the separator, so its slot shows a line and a title but no text. The
        // document ends there, and slot 5 must stay hidden.
        QVERIFY(!control(3, "Texto4")->visible);
        QVERIFY(!control(3, "Titulo5")->visible);
        QVERIFY(!control(5, "Firma_Img")->imagen.isNull());
        // Born on 14 July 1980, the patient turns 44 only in July 2024, so a session date of 20
        // March 2024 gives 43. The format "Años" leaves out the months.
        QCOMPARE(control(1, "Edad")->caption, QString("43 años de edad"));

        // A second preview replaces the first: one host remains.
        imprimirDocumento(true, false, "1234", documento(), nullptr);
        QVERIFY(primera.isNull());
        QVERIFY(engine::APLwSysRep::abierta());
    }

    // The header's logo is loaded and printed whole, shrunk into its box; a
    // signature whose file is gone prints without its picture and is no fault.
    void logoDelEncabezadoYFirmaPerdida()
    {
        const QString logo = m_datos.path() + "/logo.png";
        QImage imagen(800, 200, QImage::Format_RGB32);
        imagen.fill(Qt::red);
        // The last 80 of 800 columns are blue. A logo cut off on the right instead of shrunk would
        // lose them, while a plain red one would look the same.
        for (int y = 0; y < 200; ++y)
            for (int x = 720; x < 800; ++x)
                imagen.setPixelColor(x, y, Qt::blue);
        QVERIFY(imagen.save(logo, "PNG"));
        data::sesion().ZUVGLvInformesImagen = logo;
        DocumentoImpreso d = documento();
        // Only the path changes; the two signature lines stay. It also keeps the fixture's blue
        // signature off the page, so any blue found below belongs to the logo.
        d.firmaImagen = m_datos.path() + "/Referencias/KXD_FirmaE_Nadie.res";
        const engine::ResultadoMarco r = imprimirDocumento(true, false, "1234", d, nullptr);
        QCOMPARE(r.fallos, 0);
        QVERIFY(registro().isEmpty());
        QVERIFY(m_clinica->erroresMostrados().isEmpty());
        QVERIFY(control(5, "Firma_Img")->imagen.isNull());
        const engine::Control *c = control(1, "EncabezadoImagen");
        // The control keeps the picture at full size; the shrinking is checked on the painted
        // page.
        QCOMPARE(c->imagen.size(), QSize(800, 200));

        const engine::Informe *informe = engine::instanciaCargada(engine::codigoDocumento);
        QVERIFY(informe);
        // A4 in twips, 210 by 297 mm.
        const engine::Paginacion pag = engine::Motor::paginar(*informe, QSizeF(11906, 16838));
        const QRectF caja = lugarA96(pag, "EncabezadoImagen");
        QVERIFY(!caja.isEmpty());
        const QImage hoja = pintarA96(pag);
        const QRect logoPintado = zonaDeColores(hoja, {Qt::red, Qt::blue});
        // The logo's right end is on the page.
        QVERIFY(!zonaDeColores(hoja, {Qt::blue}).isEmpty());
        // One pixel of slack on each side covers the rounding of edges when the page is painted.
        QVERIFY2(caja.adjusted(-1, -1, 1, 1).contains(QRectF(logoPintado)),
                 qPrintable(QString("%1,%2 %3x%4")
                                .arg(logoPintado.x())
                                .arg(logoPintado.y())
                                .arg(logoPintado.width())
                                .arg(logoPintado.height())));
        // The picture is 800 by 200, so its sides must keep a ratio of 4. The tolerance is for
        // whole pixels: 82 by 20 gives 4.1 and passes, 85 by 20 gives 4.25 and fails.
        QVERIFY(qAbs(double(logoPintado.width()) / logoPintado.height() - 4.0) < 0.2);
    }

    // The 46-character name and the history number print whole inside their
    // boxes (the name shrinks to fit), nothing prints over anything, and a
    // field title too long for its 3 cm box shows as many words as fit and
    // ends with "…" instead of losing them silently.
    void identidadEnteraOAcortada()
    {
        data::sesion().ZUVGLvPacientesFormatoEdad = "Años, meses";
        DocumentoImpreso d = documento();
        const QString titulo = "Antecedentes familiares de primer grado";
        // Titulo is the text and titulo its rectangle; only the width of the latter is cut.
        d.elementos[1].Titulo = titulo;
        d.elementos[1].titulo.setWidth(twipsDeCentimetros(3));
        // The document is that of patient 1234 and the session still names "Paciente Ejemplo", yet
        // the header must show H300: it follows the number passed in.
        const QVector<PalabraPdf> palabras = imprimirYLeer(d, "H300", "identidad");
        QVERIFY(!palabras.isEmpty());

        const QRectF paciente = cajaEncabezado("Paciente");
        QCOMPARE(palabrasEn(palabras, 1, paciente).join(' '), kNombreLargo);
        QCOMPARE(palabrasEn(palabras, 1, cajaEncabezado("NoHistoria")), QStringList{"H300"});
        // From 1 May 1987 to 20 March 2024 there are 36 full years and, since May 2023, 10 full
        // months.
        QCOMPARE(palabrasEn(palabras, 1, cajaEncabezado("Edad")).join(' '),
                 QString("36 años y 10 meses de edad"));
        QCOMPARE(palabrasEn(palabras, 1, cajaEncabezado("NoIdentidad")), QStringList{"1098765432"});

        // The title's box, where the detail band starts on the first page.
        auto inf = engine::APLrepDocumento();
        const QRect t = d.elementos[1].titulo;
        // The detail band follows the top margin and bands 1 and 2, and the element's rectangle is
        // relative to it.
        const double arribaDetalle =
            inf->margenes().sup() + inf->banda(1)->alto() + inf->banda(2)->alto();
        const QRectF cajaTitulo = puntosDeTwips(QRectF(
            inf->margenes().izq() + t.left(), arribaDetalle + t.top(), t.width(), t.height()));
        const QString impreso = palabrasEn(palabras, 1, cajaTitulo).join(' ');
        QVERIFY2(impreso.endsWith(QChar(0x2026)), qPrintable(impreso));
        // Without its last character, the ellipsis, the print must be the beginning of the full
        // title: "Antecedentes familiares…" would pass. The next check asks for at least two
        // words, so a title cut down to its first word does not.
        QVERIFY2(titulo.startsWith(impreso.chopped(1)), qPrintable(impreso));
        QVERIFY2(impreso.split(' ').size() >= 2, qPrintable(impreso));

        const QStringList encima = solapes(palabras);
        QVERIFY2(encima.isEmpty(), qPrintable(encima.join(", ")));
    }

    // A field's title never stays at the foot of a page whose next page holds
    // its value: on A4 the last field's title ends just above the first page's
    // end and its value below it, so the title goes over with it.
    // The fields above it stand apart, so the page can break between them.
    void tituloEnLaPaginaDeSuValor()
    {
        DocumentoImpreso d = documento();
        const ElementoDocumento modelo = d.elementos.at(1);
        d.elementos.resize(2);
        auto inf = engine::APLrepDocumento();
        // Band 4 is taken off together with the bottom margin, as the detail has to end above it.
        const int finPagina = 16838 - inf->margenes().inf() - inf->banda(4)->alto();
        const int arribaDetalle =
            inf->margenes().sup() + inf->banda(1)->alto() + inf->banda(2)->alto();
        // Measured from the top of the detail band, as the elements are. It places the lowest
        // title so that it ends 20 twips, one point, above the end of the page, which leaves no
        // room for its value.
        const int ultimo = finPagina - arribaDetalle - DisenoDocumento::kAltoTitulo - 20;
        for (int k = 4; k >= 0; --k) {
            // The pane's own geometry of a field, moved down.
            ElementoDocumento e = modelo;
            // Brings the top of the title to ultimo - 900 * k, so T0 is the lowest and T4 stands
            // 3600 twips above it. Title, line and value box all move by the same amount, which
            // keeps the distances within a field. Counting down adds them from top to bottom.
            const QPoint abajo(0, ultimo - 900 * k - modelo.titulo.top());
            e.Titulo = QString("T%1").arg(k);
            e.texto = QString("V%1").arg(k);
            e.titulo.translate(abajo);
            e.separador.translate(abajo);
            e.caja.translate(abajo);
            d.elementos << e;
        }
        const QString pdf = m_datos.path() + "/juntos.pdf";
        m_clinica->plataforma()->alEjecutar = imprimirEnPdf(pdf, QPageSize(QPageSize::A4));
        QCOMPARE(imprimirDocumento(false, true, "1234", d, nullptr).desenlace,
                 engine::Desenlace::Impreso);
        const QVector<PalabraPdf> palabras = palabrasPdf(pdf);
        for (int k = 0; k <= 4; ++k) {
            const QVector<PalabraPdf> t = palabrasIguales(palabras, QString("T%1").arg(k));
            const QVector<PalabraPdf> v = palabrasIguales(palabras, QString("V%1").arg(k));
            // Exactly one match each: a title repeated on both pages or lost at the break fails
            // here, before its page is compared.
            QCOMPARE(t.size(), 1);
            QCOMPARE(v.size(), 1);
            QCOMPARE(t[0].pagina, v[0].pagina);
            // Only T0 and V0 go over to page 2; the four fields above must not be dragged along.
            QCOMPARE(v[0].pagina, k == 0 ? 2 : 1);
        }
    }

    void fechaQueNoEsFecha()
    {
        // A text that cannot be read as a date leaves its part empty but keeps both dashes, hence
        // the two spaces between them.
        QCOMPARE(captionDocumento("Paciente Ejemplo", "ayer", "Evolución médica"),
                 QString("Paciente Ejemplo -  - Evolución médica"));
    }

    void noventaElementosTodosImpresos()
    {
        DocumentoImpreso d = documento();
        const ElementoDocumento modelo = d.elementos.at(1);
        while (d.elementos.size() < 90) {
            ElementoDocumento e = modelo;
            e.Titulo = QString("Campo %1").arg(d.elementos.size());
            // Starting from the 5 stored elements, 85 copies are added, each named after its own
            // index. Only the title moves, 400 twips per index, so the last stands 35600 twips
            // below the model, more than two A4 pages. moveTop keeps the height, which setTop
            // would change.
            e.titulo.moveTop(e.titulo.top() + 400 * d.elementos.size());
            d.elementos << e;
        }
        imprimirDocumento(true, false, "1234", d, nullptr);
        int titulos = 0;
        // A slot that does not exist is not counted, so the total reaches 90 only if each title
        // has a visible control of its own.
        for (int i = 0; i < 90; ++i)
            if (const engine::Control *t =
                    engine::instancia(31)->control(3, QString("Titulo%1").arg(i)))
                titulos += t->visible ? 1 : 0;
        QCOMPARE(titulos, 90);
        QCOMPARE(engine::instancia(31)->control(3, "Titulo89")->caption, QString("Campo 89"));
        QVERIFY(registro().isEmpty());
    }

    void nacimientoNuloDejaVacios()
    {
        // An empty QVariant is stored as NULL. The change stays in the shared database, but no
        // other test uses this patient. Both the date and the age worked out from it must come out
        // blank.
        QVERIFY(m_clinica->ejecutar("UPDATE Pacientes SET FechaNacimiento = ? WHERE NoHistoria = ?",
                                    {QVariant(), "H'1"}));
        imprimirDocumento(true, false, "H'1", documento(), nullptr);
        QVERIFY(engine::APLwSysRep::abierta());
        QCOMPARE(control(1, "Paciente")->caption, QString("Paciente Comilla"));
        QCOMPARE(control(1, "NoHistoria")->caption, QString("H'1"));
        QCOMPARE(control(1, "FechaNacimiento")->caption, QString());
        QCOMPARE(control(1, "Edad")->caption, QString());
        QCOMPARE(control(1, "Telefono")->caption, QString());
    }

    void dialogoCanceladoNoImprimeNiInforma()
    {
        // Closing the print dialog is the user's choice and not a fault, so it has an outcome of
        // its own and leaves neither a log line nor a message.
        m_clinica->plataforma()->alEjecutar = [](QDialog &) { return int(QDialog::Rejected); };
        const engine::ResultadoMarco r =
            imprimirDocumento(false, true, "1234", documento(), nullptr);
        QCOMPARE(r.desenlace, engine::Desenlace::Cancelado);
        QVERIFY(registro().isEmpty());
        QVERIFY(m_clinica->erroresMostrados().isEmpty());
    }

    // Three ways to have nothing to print: a number without a patient, an empty number, and a
    // valid patient without the permission to print.
    void nadaSinPacienteOSinPermiso_data()
    {
        QTest::addColumn<QString>("noHistoria");
        QTest::addColumn<bool>("permiso");
        QTest::newRow("sin fila") << "9999" << true;
        QTest::newRow("vacío") << "" << true;
        QTest::newRow("sin permiso") << "1234" << false;
    }

    void nadaSinPacienteOSinPermiso()
    {
        QFETCH(QString, noHistoria);
        QFETCH(bool, permiso);
        data::sesion().ZUVGLvPermisoDocumentosClinicosImprimir = permiso;
        const engine::ResultadoMarco r =
            imprimirDocumento(true, false, noHistoria, documento(), nullptr);
        // The call returns quietly in each case: no preview host, no dialog and no log entry, only
        // the outcome tells the caller.
        QCOMPARE(r.desenlace, engine::Desenlace::SinSalida);
        QVERIFY(!engine::APLwSysRep::abierta());
        QVERIFY(m_clinica->plataforma()->dialogos.isEmpty());
        QVERIFY(registro().isEmpty());
    }
};

QTEST_MAIN(TstInformeDocumento)
#include "tst_informedocumento.moc"
