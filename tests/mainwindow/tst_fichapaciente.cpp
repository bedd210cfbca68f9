/*
 * Drives the patient toolbar of a real main window to print, preview, export and delete patients,
 * and reads the results back from PDFs, loaded reports, the session and the database. One clinic
 * database and one archive folder serve every test, while init() renews only the session and part
 * of the platform's records. Qt Test runs the slots in the order they are declared, and that order
 * counts: the deletions come last because earlier tests open the same patients. Printing tests set
 * the platform's answer first, trigger the print, then examine text and word positions in the PDF.
 */
#include "core/TextoFecha.h"
#include "data/Bd.h"
#include "data/Sesion.h"
#include "engine/APLwSysRep.h"
#include "engine/Disenos.h"
#include "engine/Instancias.h"
#include "engine/Motor.h"
#include "fixtures/ClinicaPrueba.h"
#include "fixtures/Controles.h"
#include "mainwindow/APLwAPP.h"
#include "mainwindow/ComponentesAPP.h"
#include "mainwindow/PacienteActual.h"
#include "printing/ImpresorasPrueba.h"
#include "printing/LectorPdf.h"

#include <QFile>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QRegularExpression>
#include <QSet>
#include <QTest>

#include <algorithm>

#include <memory>

// Deleting the shown patient and printing its card from the main window's
// patient toolbar and print drop-down, on the program's own wiring.
class TstFichaPaciente : public QObject
{
    Q_OBJECT

    std::unique_ptr<ClinicaPrueba> m_clinica;
    // Holds the photo and the attachment for the whole run, so the last test can still look for
    // them after the patient is deleted.
    QTemporaryDir m_archivo;

    // Usable only once initTestCase() has built the clinic.
    PlataformaPrueba &plataforma() { return *m_clinica->plataforma(); }

    // Long names, by history number.
    inline static const std::pair<QString, QString> kNombresLargos[] = {
        {"0460", "Juan Sebastián De La Santísima Trinidad Quiñones-Valderrama"},
        {"0461", "María Alejandra Del Pilar Gutiérrez De Piñeres Y Castellanos De La Hoz "
                 "Hernández Valderrama Santamaría Quintero De Los Ríos Montealegre Sotomayor"},
        {"0462", "Ana Ruiz"},
    };

    // Reports only success or failure. Values are bound to the "?" marks in order, so their order
    // in the list must follow the SQL.
    bool ejecutar(const QString &sql, const QVariantList &valores)
    {
        return data::Bd::ejecutar(m_clinica->cadenaDatos(), sql, valores).ok;
    }

    // Tells whether a patient is still stored: 1 while the row exists, 0 after it is deleted.
    int filas(const QString &historia)
    {
        return data::Bd::consultar(m_clinica->cadenaDatos(),
                                   "SELECT NoHistoria FROM Pacientes WHERE NoHistoria = ?",
                                   {historia})
            .filas.size();
    }

    // The print drop-down of the patient toolbar, entry `k`.
    static void imprimir(mainwindow::APLwAPP &w, int k)
    {
        // Opens the drop-down first, as its entries are reached through it. Entry 1 shows the
        // preview, 2 goes through the printer dialog and 3 prints on the current printer. If the
        // menu check below fails, it returns from this helper without clicking an entry and the
        // calling test goes on.
        control<QPushButton>(w, "ModuloPAC_BRRBTN(3)")->click();
        QCOMPARE(w.ZUVLCvVisibleMenuLista(), 6);
        control<QPushButton>(w, QString("FormMenuImprimirOPT(%1)").arg(k))->click();
    }

    // Counts report windows among all top-level widgets. Hidden ones are listed too, so a preview
    // that was hidden but not deleted would still count.
    static int ventanasDeInforme()
    {
        int n = 0;
        for (QWidget *v : QApplication::topLevelWidgets())
            if (qobject_cast<engine::APLwSysRep *>(v))
                ++n;
        return n;
    }

private Q_SLOTS:
    // Runs once and stores patients that each serve a case: 0457 has a photo, a birth date and an
    // attachment, 0458 has no birth date, 0459 has an empty identification, and the long names
    // test the card's layout.
    void initTestCase()
    {
        m_clinica = std::make_unique<ClinicaPrueba>();
        QVERIFY(m_clinica->valida());
        QVERIFY(m_archivo.isValid());
        QVERIFY(m_clinica->agregarPaciente("0457", "Luz Foto Ruiz", "4570"));
        QVERIFY(m_clinica->agregarPaciente("0458", "Eva Sin Fecha", "4580"));
        QVERIFY(m_clinica->agregarPaciente("0459", "Sin Documento", ""));
        for (const auto &[historia, nombre] : kNombresLargos)
            QVERIFY(m_clinica->agregarPaciente(historia, nombre, historia + "0"));
        // The row stores only the photo's file name. init() sets the session's archive folder to
        // m_archivo, where the file itself is saved.
        QVERIFY(
            ejecutar("UPDATE Pacientes SET FechaNacimiento = ?, Imagen = ? WHERE NoHistoria = ?",
                     {QDate(1980, 7, 14), "0457DP.mvvdd", "0457"}));
        // A small solid image is enough, since the tests only ask whether the card has a picture.
        QImage foto(30, 40, QImage::Format_RGB32);
        foto.fill(Qt::darkBlue);
        // The stored photo's name does not tell its format.
        QVERIFY(foto.save(m_archivo.filePath("0457DP.mvvdd"), "PNG"));
        // The row and the file written below share one name, so the deletion test can check that
        // each of them outlives the patient.
        QVERIFY(ejecutar("INSERT INTO DocumentosAdjuntos (NoHistoria, Nombre, Archivo) "
                         "VALUES (?, ?, ?)",
                         {"0457", "Examen", "0457DA010124080000 - Examen.pdf"}));
        QFile adjunto(m_archivo.filePath("0457DA010124080000 - Examen.pdf"));
        QVERIFY(adjunto.open(QIODevice::WriteOnly));
        // Four bytes will do, because only the file's existence is checked later.
        adjunto.write("%PDF");
    }

    // Prepares the global session before each test and each data row. The database is not
    // restored, so changes to patients carry over to the tests that follow.
    void init()
    {
        data::reiniciarSesion();
        data::Sesion &s = data::sesion();
        s.ZUVGLvUsuarioNombre = "Ana";
        s.ZUVGLvConexionDatos = m_clinica->cadenaDatos();
        // Fixed, so that whatever is worked out from the session date does not depend on the day
        // the tests run.
        s.ZUVGLvSesionFecha = QDate(2024, 3, 5);
        s.ZUVGLvPacientesFormatoEdad = "Años";
        s.ZUVGLvCarpetaArchivo = m_archivo.path() + "/";
        // Set again every time because the reset above drops them, and the tests click the print
        // and delete buttons.
        s.ZUVGLvPermisoPacientesAcceso = true;
        s.ZUVGLvPermisoPacientesEditar = true;
        s.ZUVGLvPermisoPacientesEliminar = true;
        s.ZUVGLvPermisoPacientesImprimir = true;
        s.ZUVGLvPermisoAdjuntosAcceso = true;
        // These three lines are looked for as the heading of the printed card and of the preview.
        s.ZUVGLvInformesLinea1 = "CONSULTORIO SAN ROQUE";
        s.ZUVGLvInformesLinea2 = "Medicina general";
        s.ZUVGLvInformesLinea3 = "Calle 10 # 4-20";
        plataforma().mensajes.clear();
        // Drops answers a failed test may have left queued, which would otherwise reply to the
        // next test's question. The list of dialogs is not cleared here, so a test that needs it
        // empty clears it itself.
        plataforma().respuestas.clear();
        plataforma().alEjecutar = nullptr;
    }

    // Runs after failed tests as well, so a preview left open does not add to the window count of
    // the next test.
    void cleanup() { engine::proReporteCerrar(); }

    // Prints through the dialog entry and checks that the text of the PDF holds the patient, the
    // age and the three heading lines.
    void laTarjetaImpresaLlevaFotoEdadYEncabezado()
    {
        mainwindow::APLwAPP w;
        QVERIFY(w.proIniciar_Interfaz());
        w.componentes()->paciente()->proAPP_proPacienteABRIR("0457", "Luz Foto Ruiz");
        QTemporaryDir dir;
        const QString ruta = dir.filePath("tarjeta.pdf");
        // Set before the click because the dialog runs inside it, and this is what sends its
        // output to a PDF.
        plataforma().alEjecutar = imprimirEnPdf(ruta);
        imprimir(w, 2);
        QCOMPARE(plataforma().dialogos.last(), QString("DialogoImpresora"));
        const QString texto = textoPdf(ruta);
        const QString edad = core::funEdadTexto(QDate(1980, 7, 14));
        // Every text contains the empty string, so an empty age would let the check below pass
        // without proving anything.
        QVERIFY(!edad.isEmpty());
        for (const QString &t :
             {QString("Luz Foto Ruiz"), QString("0457"), edad, QString("CONSULTORIO SAN ROQUE"),
              QString("Medicina general"), QString("Calle 10 # 4-20")})
            QVERIFY2(texto.contains(t), qPrintable(t));
        QVERIFY(!texto.contains("Eva Sin Fecha"));
        // No message box may appear on the way to a successful print.
        QVERIFY(plataforma().textos().isEmpty());
    }

    // "Imprimir en la impresora actual" sends the card to the current printer, no dialog.
    void laTarjetaEnLaImpresoraActual()
    {
        QTemporaryDir trabajos;
        // Kept alive through the print: it provides the test printers and keeps their jobs in the
        // temporary folder.
        ImpresorasPrueba impresoras(trabajos.path());
        // init() leaves earlier dialogs in the list, and one from the previous test would make the
        // check below fail.
        plataforma().dialogos.clear();
        mainwindow::APLwAPP w;
        QVERIFY(w.proIniciar_Interfaz());
        w.componentes()->paciente()->proAPP_proPacienteABRIR("0457", "Luz Foto Ruiz");
        imprimir(w, 3);
        QVERIFY(!plataforma().dialogos.contains("DialogoImpresora"));
        // Exactly one job, on printer "A", so the card is neither sent twice nor sent to another
        // printer.
        QCOMPARE(impresoras.trabajos, QStringList{"A"});
        QVERIFY(textoPdf(impresoras.pdf("A")).contains("Luz Foto Ruiz"));
        QVERIFY(plataforma().textos().isEmpty());
    }

    // Previews a patient with a photo and then one without, to show that neither the picture nor
    // the window of the first is carried into the second.
    void unaTarjetaSinFotoTrasUnaConFoto()
    {
        mainwindow::APLwAPP w;
        QVERIFY(w.proIniciar_Interfaz());
        w.componentes()->paciente()->proAPP_proPacienteABRIR("0457", "Luz Foto Ruiz");
        imprimir(w, 1);
        engine::Informe *primera = engine::instanciaCargada(30);
        QVERIFY(primera);
        QVERIFY(!primera->control(3, "EtiquetaImagen")->imagen.isNull());
        // The expected title takes the name from the window's own box, so it follows whatever the
        // form shows.
        QCOMPARE(primera->caption(),
                 "Clinara - " + control<QLineEdit>(w, "ModuloPAC_PacienteNombre")->text());
        // If the name box were empty, both sides above would still agree on "Clinara - ". The
        // title must be longer than that prefix.
        QVERIFY(primera->caption().size() > QString("Clinara - ").size());
        QCOMPARE(ventanasDeInforme(), 1);

        w.componentes()->paciente()->proAPP_proPacienteABRIR("0458", "Eva Sin Fecha");
        imprimir(w, 1);
        // Fetched again instead of reusing the first pointer, because the new preview replaces the
        // report that pointer referred to.
        engine::Informe *segunda = engine::instanciaCargada(30);
        QVERIFY(segunda);
        QVERIFY(segunda->control(3, "EtiquetaImagen")->imagen.isNull());
        // This patient has no birth date, so the label keeps its plain caption where an age would
        // go.
        QCOMPARE(segunda->control(3, "EtiquetaEdad")->caption, QString("Edad"));
        QCOMPARE(segunda->control(2, "EncabezadoLinea1")->caption,
                 QString("CONSULTORIO SAN ROQUE"));
        // A later preview replaced the first one.
        QCOMPARE(ventanasDeInforme(), 1);
        QVERIFY(engine::APLwSysRep::abierta());
    }

    // A long name prints whole on the card, on two lines when one would need
    // a letter under the floor; a name too long even so ends in "…" after a
    // whole word. Never over another word.
    void nombreLargoEnLaTarjeta_data()
    {
        QTest::addColumn<QString>("historia");
        // True expects the words printed in the name's box to give back the full name; false
        // expects them not to.
        QTest::addColumn<bool>("entero");
        QTest::newRow("un solo apellido compuesto") << "0460" << true;
        QTest::newRow("más de dos líneas") << "0461" << false;
        QTest::newRow("corto") << "0462" << true;
    }

    // Prints the card, works out where the layout puts the name, and compares the words found in
    // that box of the PDF with the full name.
    void nombreLargoEnLaTarjeta()
    {
        QFETCH(QString, historia);
        QFETCH(bool, entero);
        QString nombre;
        for (const auto &[h, n] : kNombresLargos)
            if (h == historia)
                nombre = n;
        mainwindow::APLwAPP w;
        QVERIFY(w.proIniciar_Interfaz());
        w.componentes()->paciente()->proAPP_proPacienteABRIR(historia, nombre);
        QTemporaryDir dir;
        const QString ruta = dir.filePath("tarjeta.pdf");
        // The paper is set to A4 to agree with the page size used for the layout below. With
        // another size, the computed box and the printed words might not line up.
        plataforma().alEjecutar = imprimirEnPdf(ruta, QPageSize(QPageSize::A4));
        imprimir(w, 2);
        // Where the card's layout places the name.
        const auto tarjeta = engine::APLrepPaciente();
        // The size is A4 in twips, 1440 to the inch: 11906 / 1440 is 8.27 inches, or 210 mm, and
        // 16838 / 1440 is 11.69 inches, or 297 mm.
        const engine::Paginacion pag = engine::Motor::paginar(*tarjeta, QSizeF(11906, 16838));
        QRectF caja;
        for (const engine::Elemento &el : pag.paginas.front().elementos)
            if (el.control->nombre == QLatin1String("Texto4"))
                caja = puntosDeTwips(el.rect);
        // Still empty if no element on the first page is called Texto4, in which case the search
        // below would have no box to look in.
        QVERIFY(!caja.isEmpty());
        const QVector<PalabraPdf> palabras = palabrasPdf(ruta);
        const QStringList impreso = palabrasEn(palabras, 1, caja);
        // Returns an empty string when the name is whole or properly shortened, and otherwise the
        // description shown on failure.
        const QString falta = faltaDeEnteroOAcortado(impreso, nombre);
        QVERIFY2(falta.isEmpty(), qPrintable(falta));
        // Checked in both directions: the very long name must not come out whole, and the other
        // two must.
        QCOMPARE(impreso.join(' ') == nombre, entero);
        // Looks at every word of the PDF, so a name running over a neighbouring field is caught
        // even if its own box reads correctly.
        const QStringList encima = solapes(palabras);
        QVERIFY2(encima.isEmpty(), qPrintable(encima.join(", ")));
    }

    // The printed counterpart of the preview check: without a birth date the card still prints,
    // with the word "Edad" on it.
    void sinFechaLaTarjetaDiceEdad()
    {
        mainwindow::APLwAPP w;
        QVERIFY(w.proIniciar_Interfaz());
        w.componentes()->paciente()->proAPP_proPacienteABRIR("0458", "Eva Sin Fecha");
        QTemporaryDir dir;
        plataforma().alEjecutar = imprimirEnPdf(dir.filePath("sin-fecha.pdf"));
        imprimir(w, 2);
        const QString texto = textoPdf(dir.filePath("sin-fecha.pdf"));
        QVERIFY(texto.contains("Eva Sin Fecha"));
        QVERIFY(texto.contains("Edad"));
    }

    void sinPacienteNoHayTarjeta()
    {
        mainwindow::APLwAPP w;
        QVERIFY(w.proIniciar_Interfaz());
        // Calls the module directly, not through the toolbar. init() has just reset the session,
        // so no patient is selected.
        core::moduloPacientes().proPAC_FormDatos_Imprimir(true, false);
        QCOMPARE(plataforma().textos(),
                 QStringList{"Upss, lo lamento. El paciente debe tener almenos 'Clinara No.' "
                             "para imprimir"});
        QVERIFY(!engine::APLwSysRep::abierta());
    }

    // The card's report footer (its rule and its date line, "(N pags)") is
    // one piece on every road that prints the card: with the notes a line
    // longer at a time, their end moves across the page's foot (the engine's
    // own test moves it in millimetres); the footer prints once, whole, on the page of
    // the notes' last line and under it, no page holds only the header,
    // footer and report footer, and every page says "Pagina No. k de N" of
    // the pages printed. Read by position from the PDF each road writes.
    void pieDeLaTarjeta_data()
    {
        QTest::addColumn<QString>("camino");
        for (const char *camino :
             {"exportar", "vista previa", "escoger impresora", "impresora actual"})
            QTest::newRow(camino) << QString(camino);
    }

    // Runs once for each road and repeats the print with 2 to 20 lines of notes, leaving the same
    // kind of PDF in `ruta` every time so that one set of checks serves all four.
    void pieDeLaTarjeta()
    {
        QFETCH(QString, camino);
        mainwindow::APLwAPP w;
        QVERIFY(w.proIniciar_Interfaz());
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        // Collects the page counts seen, so the end of the test can tell whether the notes really
        // went from one page to two.
        QSet<int> totales;
        for (int renglones = 2; renglones <= 20; ++renglones) {
            const QString donde = QString("%1 renglones").arg(renglones);
            QStringList notas;
            // Each line starts with its own word, N1, N2 and so on, which can then be found by
            // position in the PDF.
            for (int i = 1; i <= renglones; ++i)
                notas << QString("N%1 control sin novedad.").arg(i);
            // Stored before the patient is opened below, so that the form and the card get this
            // round's notes.
            QVERIFY(ejecutar("UPDATE Pacientes SET Notas = ? WHERE NoHistoria = ?",
                             {notas.join('\n'), "0462"}));
            w.componentes()->paciente()->proAPP_proPacienteABRIR("0462", "Ana Ruiz");
            QTemporaryDir dir;
            const QString ruta = dir.filePath("tarjeta.pdf");
            QTemporaryDir trabajos;
            // New in every round, so the job read from printer "A" belongs to this number of
            // lines.
            ImpresorasPrueba impresoras(trabajos.path());
            plataforma().alEjecutar = imprimirEnPdf(ruta);
            if (camino == "impresora actual") {
                imprimir(w, 3);
                // This road writes its PDF among the printer's jobs; copying it to `ruta` lets the
                // checks below read one place. QFile::copy does not overwrite, which works here
                // because the folder is new in each round.
                QVERIFY(QFile::copy(impresoras.pdf("A"), ruta));
            } else if (camino == "escoger impresora") {
                imprimir(w, 2);
            } else {
                imprimir(w, 1);
                engine::APLwSysRep *v = engine::APLwSysRep::abierta();
                QVERIFY(v);
                const bool exportar = camino == "exportar";
                if (exportar)
                    plataforma().archivos.enqueue(ruta);
                auto *b = v->findChild<QPushButton *>(exportar ? "ExportarPDF" : "Imprimir");
                QVERIFY(b && b->isVisible());
                QTest::mouseClick(b, Qt::LeftButton, {}, b->rect().center());
                // Closed in every round, so abierta() in the next one finds the new preview and
                // not this one.
                engine::proReporteCerrar();
            }

            // The text has a form feed between pages; skipping empty parts keeps one at the end
            // from counting as an extra page.
            const QStringList paginas = textoPdf(ruta).split('\f', Qt::SkipEmptyParts);
            const int total = int(paginas.size());
            QVERIFY2(total > 0, qPrintable(donde));
            totales.insert(total);
            const QVector<PalabraPdf> palabras = palabrasPdf(ruta);
            // Matches the word that opens a line of notes, such as N7, but not the title NOTAS.
            static const QRegularExpression renglon("^N\\d+$");
            for (int k = 1; k <= total; ++k) {
                QVERIFY2(
                    paginas.at(k - 1).contains(QString("Pagina No. %1 de %2").arg(k).arg(total)),
                    qPrintable(
                        QString("%1, página %2: %3").arg(donde).arg(k).arg(paginas.at(k - 1))));
                // A page counts as having content if it holds a line of notes, their title or the
                // patient's surname. One with only header and footers has none of these and fails.
                const bool contenido =
                    std::any_of(palabras.cbegin(), palabras.cend(), [k](const PalabraPdf &p) {
                        return p.pagina == k && (renglon.match(p.texto).hasMatch() ||
                                                 p.texto == "NOTAS" || p.texto == "Ruiz");
                    });
                QVERIFY2(contenido, qPrintable(QString("%1: la página %2 de %3 solo tiene pie: %4")
                                                   .arg(donde)
                                                   .arg(k)
                                                   .arg(total)
                                                   .arg(paginas.at(k - 1))));
            }
            // Compares whole words, so with 2 lines the search for N2 does not depend on words
            // that merely begin that way. It must be found exactly once.
            const QVector<PalabraPdf> ultimo =
                palabrasIguales(palabras, QString("N%1").arg(renglones));
            QVERIFY2(ultimo.size() == 1, qPrintable(donde));
            // The PDF is read word by word, so "(2 pags)" arrives as "(2" and "pags)". Both have
            // to be below the last line of notes.
            for (const QString &t : {QString("(%1").arg(total), QString("pags)")}) {
                const QString falta = faltaDebajoDe(palabras, t, ultimo.first());
                QVERIFY2(falta.isEmpty(), qPrintable(donde + ": " + falta));
            }
        }
        // The notes' end crossed the page's foot: the card took one page and two.
        QVERIFY(totales.contains(1) && totales.contains(2));
    }

    void eliminarPregunta_data()
    {
        QTest::addColumn<QString>("historia");
        QTest::addColumn<QString>("nombre");
        // The columns after the name are the questions expected, the answer given and the rows
        // left: "Sí" to one question leaves 0, "No" leaves 1.
        QTest::addColumn<int>("preguntas");
        QTest::addColumn<bool>("si");
        QTest::addColumn<int>("quedan");
        // Deleted by the row shown, not by its number: an empty one is no
        // reason to keep the patient.
        QTest::newRow("sin identificación") << "0459"
                                            << "Sin Documento" << 1 << true << 0;
        QTest::newRow("no") << "0457"
                            << "Luz Foto Ruiz" << 1 << false << 1;
    }
    // Clicks the delete button with the answer already queued, then checks the row, the session
    // and the form for both outcomes.
    void eliminarPregunta()
    {
        QFETCH(QString, historia);
        QFETCH(QString, nombre);
        QFETCH(int, preguntas);
        QFETCH(bool, si);
        QFETCH(int, quedan);
        mainwindow::APLwAPP w;
        QVERIFY(w.proIniciar_Interfaz());
        w.componentes()->paciente()->proAPP_proPacienteABRIR(historia, nombre);
        plataforma().mensajes.clear();
        plataforma().respuestas << (si ? ui::Respuesta::Si : ui::Respuesta::No);
        // A marker set in advance: if the user declines, it must still be 10 at the end, which
        // shows that no other refresh was requested.
        data::sesion().pedirRefresco(10);
        control<QPushButton>(w, "ModuloPAC_BRRBTN(2)")->click();
        QCOMPARE(plataforma().mensajes.size(), preguntas);
        QCOMPARE(filas(historia), quedan);
        if (quedan == 0) {
            QCOMPARE(plataforma().textos(),
                     QStringList{"¿Está seguro de eliminar la información de '" + nombre + "'?"});
            // After a deletion the session must hold no patient number and the form must be back
            // at process 0.
            QCOMPARE(data::sesion().ZUVGLvPacienteNoHistoria, QString());
            QCOMPARE(core::moduloPacientes().ZUVPACvFormDatosProceso(), 0);
            return;
        }
        // Declining leaves the patient selected and the form at process 2, as well as the row in
        // the database.
        QCOMPARE(data::sesion().ZUVGLvPacienteNoHistoria, historia);
        QCOMPARE(core::moduloPacientes().ZUVPACvFormDatosProceso(), 2);
        QCOMPARE(data::sesion().refrescoPendiente(), 10);
    }

    // Deletes 0457, which the "no" row above left in place. It comes last because the printing
    // tests also open this patient.
    void eliminarDejaLosArchivos()
    {
        mainwindow::APLwAPP w;
        QVERIFY(w.proIniciar_Interfaz());
        w.componentes()->paciente()->proAPP_proPacienteABRIR("0457", "Luz Foto Ruiz");
        plataforma().mensajes.clear();
        plataforma().respuestas << ui::Respuesta::Si;
        auto *boton = control<QPushButton>(w, "ModuloPAC_BRRBTN(2)");
        boton->click();
        QCOMPARE(plataforma().textos(),
                 QStringList{"¿Está seguro de eliminar la información de 'Luz Foto Ruiz'?"});
        QCOMPARE(filas("0457"), 0);
        QCOMPARE(core::moduloPacientes().ZUVPACvFormDatosProceso(), 0);
        QCOMPARE(data::sesion().ZUVGLvPacienteNoHistoria, QString());
        // The deletion itself asks for refresh 7, in contrast to the untouched 10 when the user
        // declines.
        QCOMPARE(data::sesion().refrescoPendiente(), 7);
        // The button keeps its caption and is only disabled, as there is no longer a patient to
        // delete.
        QCOMPARE(boton->text(), QString("Eliminar"));
        QVERIFY(!boton->isEnabled());
        QVERIFY(QFile::exists(m_archivo.filePath("0457DP.mvvdd")));
        QVERIFY(QFile::exists(m_archivo.filePath("0457DA010124080000 - Examen.pdf")));
        // The attachment's row stays as well as its file: deleting the patient does not reach
        // DocumentosAdjuntos.
        QCOMPARE(data::Bd::consultar(m_clinica->cadenaDatos(),
                                     "SELECT Nombre FROM DocumentosAdjuntos WHERE NoHistoria = ?",
                                     {"0457"})
                     .filas.size(),
                 1);
    }
};

QTEST_MAIN(TstFichaPaciente)
#include "tst_fichapaciente.moc"
