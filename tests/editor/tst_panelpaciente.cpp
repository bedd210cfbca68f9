/*
 * Fills the entry window's patient panel from a fake patient module and checks the texts, Tags and
 * section positions that result. The fake is installed once, in initTestCase; each test then puts
 * a form into m_pacientes, builds its own APLwDocumentos and calls proFormUI_PanelPaciente_Load.
 * The form has to be in the fake before that call, because the checks read what the load left in
 * the controls. Controls are found by name and, where they are numbered, by index.
 */
#include "core/Servicios.h"
#include "editor/APLwDocumentos.h"
#include "editor/DatosPanelPaciente.h"
#include "editor/DistribucionEditor.h"
#include "fixtures/Controles.h"
#include "fixtures/PacientesFalsos.h"
#include "ui/Twips.h"

#include <QFrame>
#include <QLabel>
#include <QPlainTextEdit>
#include <QScrollArea>
#include <QTest>

#include <optional>

using editor::APLwDocumentos;
using editor::DatosPanelPaciente;
using D = editor::DistribucionEditor;

namespace
{

// A form with a value in every source the panel reads, each naming itself.
core::FormularioPaciente formularioCompleto()
{
    core::FormularioPaciente f;
    f.nombre = "PACIENTE EJEMPLO";
    // Keys start at 1, and listas runs one further than textos: row 8 of the panel reads listas
    // 17, so ending both loops at 16 would leave that row without its value.
    for (int n = 1; n <= 16; ++n)
        f.textos.insert(n, QString("texto %1").arg(n));
    for (int n = 1; n <= 17; ++n)
        f.listas.insert(n, QString("lista %1").arg(n));
    // This replaces the "texto 7" the loop put in, so it has to come after the loop. Together with
    // edad it gives row 6 as "14/07/1980 - 43 años".
    f.textos.insert(7, "14/07/1980");
    f.edad = "43 años";
    return f;
}

} // namespace

// The record-entry window's patient panel, filled from the main window's
// patient form: the fifteen rows, the phones and birth date with their tags,
// and the photo section.
class TstPanelPaciente : public QObject
{
    Q_OBJECT

    PacientesFalsos m_pacientes;
    // Declared after m_pacientes so that it is destroyed first: the substitution holds the address
    // of the fake and must not outlive it. It is optional because it is only set up in
    // initTestCase.
    std::optional<core::Sustitucion<core::ModuloPacientes>> m_sustitucion;

    // A row is either a text box or a label under the same number. The box is looked for first and
    // the label is the fallback, so n must be an existing row, from 1 to kFilas.
    static QString fila(const APLwDocumentos &w, int n)
    {
        return ::control<QPlainTextEdit>(w, "PanelPaciente_TXT", n)
                   ? ::control<QPlainTextEdit>(w, "PanelPaciente_TXT", n)->toPlainText()
                   : ::control<QLabel>(w, "PanelPaciente_LBL", n)->text();
    }

    // The geometry is relative to the parent widget, so a section's top counts from its container
    // and not from the window.
    static QRect twips(const QWidget *w) { return ui::Twips::dePixeles(w->geometry()); }

private Q_SLOTS:
    // The fake is handed over by address, so a test changes what the window will read just by
    // assigning m_pacientes.formulario; no new substitution is needed.
    void initTestCase() { m_sustitucion.emplace(&m_pacientes); }

    void filasYTitulos()
    {
        m_pacientes.formulario = formularioCompleto();
        APLwDocumentos w;
        w.proFormUI_PanelPaciente_Load("Paciente Ejemplo");
        // The title is the argument of the load, not the form's nombre, which is the same name in
        // capitals.
        QCOMPARE(::control<QLabel>(w, "PanelPacienteTTL")->text(), QString("Paciente Ejemplo"));
        // Entry n - 1 is row n, and the order is the panel's, not that of the form's keys. Row 6
        // joins textos 7 and edad with " - ", row 9 joins textos 8, 9 and 10 with ", ", and the
        // others copy one source each.
        const QStringList esperadas{"texto 1",  "lista 1",  "texto 2",
                                    "lista 2",  "lista 3",  "14/07/1980 - 43 años",
                                    "lista 5",  "lista 17", "texto 8, texto 9, texto 10",
                                    "texto 12", "lista 6",  "lista 8",
                                    "lista 13", "texto 15", "texto 16"};
        const QStringList titulos{"NO. HISTORIA", "DOCUMENTO",       "NO. DOCUMENTO",
                                  "GÉNERO",       "ESTADO CIVIL",    "FECHA DE NACIMIENTO Y EDAD",
                                  "OCUPACIÓN",    "ENTIDAD",         "TELÉFONOS",
                                  "CORREO",       "REMITIDO POR",    "LUGAR DE RESIDENCIA",
                                  "ACOMPAÑANTE",  "NOTAS GENERALES", "NOTAS RESERVADAS"};
        // Both lists are written out by hand while the limit comes from kFilas, so a row added to
        // the panel needs an entry in each, or at() goes out of range.
        for (int n = 1; n <= DatosPanelPaciente::kFilas; ++n) {
            QCOMPARE(fila(w, n), esperadas.at(n - 1));
            QCOMPARE(::control<QLabel>(w, "PanelPaciente_TTL", n)->text(), titulos.at(n - 1));
            // Each row lives in the data section.
            QVERIFY(::control<QFrame>(w, "PanelPacienteSecccion3")
                        ->isAncestorOf(::control<QLabel>(w, "PanelPaciente_TTL", n)));
        }
        // The phones, the e-mail and the two notes are read-only text boxes, and no label may
        // exist under the same number, since fila would never look at it.
        for (int n : {9, 10, 14, 15}) {
            QVERIFY(::control<QPlainTextEdit>(w, "PanelPaciente_TXT", n));
            QVERIFY(!::control<QLabel>(w, "PanelPaciente_LBL", n));
            QVERIFY(::control<QPlainTextEdit>(w, "PanelPaciente_TXT", n)->isReadOnly());
            QCOMPARE(::control<QPlainTextEdit>(w, "PanelPaciente_TXT", n)->objectName(),
                     QString("PanelPaciente_TXT(%1)").arg(n));
        }
        QCOMPARE(::control<QLabel>(w, "PanelPaciente_LBL", 6)->objectName(),
                 QString("PanelPaciente_LBL(6)"));
        // The Tag holds the bare date, without the age that the visible text adds.
        QCOMPARE(::control<QLabel>(w, "PanelPaciente_LBL", 6)->property("Tag").toString(),
                 QString("14/07/1980"));
        // The phones are separated by ¶ in the Tag and by ", " in the text.
        QCOMPARE(::control<QPlainTextEdit>(w, "PanelPaciente_TXT", 9)->property("Tag").toString(),
                 QString("texto 8¶texto 9¶texto 10"));
        QVERIFY(::control<QFrame>(w, "PanelPacienteSecccion3")
                    ->isAncestorOf(::control<QScrollArea>(w, "PanelPacienteINFO")));
    }

    void telefonos_data()
    {
        QTest::addColumn<QString>("principal");
        QTest::addColumn<QString>("oficina");
        QTest::addColumn<QString>("movil");
        QTest::addColumn<QString>("texto");
        QTest::newRow("solo el principal") << "555"
                                           << ""
                                           << ""
                                           << "555";
        // A further phone brings its own ", " even when nothing stands before it, so an empty main
        // phone with "555" as the office one reads ", 555".
        QTest::newRow("principal vacío") << ""
                                         << "555"
                                         << ""
                                         << ", 555";
        // An empty phone in the middle adds neither text nor separator: "555", "" and "777" give
        // "555, 777".
        QTest::newRow("sin oficina") << "555"
                                     << ""
                                     << "777"
                                     << "555, 777";
        QTest::newRow("los tres") << "555"
                                  << "666"
                                  << "777"
                                  << "555, 666, 777";
        QTest::newRow("ninguno") << ""
                                 << ""
                                 << ""
                                 << "";
    }

    void telefonos()
    {
        QFETCH(QString, principal);
        QFETCH(QString, oficina);
        QFETCH(QString, movil);
        QFETCH(QString, texto);
        core::FormularioPaciente f = formularioCompleto();
        // Keys 8, 9 and 10 are the three sources of row 9; the rest of the form stays as
        // formularioCompleto made it.
        f.textos[8] = principal;
        f.textos[9] = oficina;
        f.textos[10] = movil;
        m_pacientes.formulario = f;
        APLwDocumentos w;
        w.proFormUI_PanelPaciente_Load("Paciente Ejemplo");
        QCOMPARE(::control<QPlainTextEdit>(w, "PanelPaciente_TXT", 9)->toPlainText(), texto);
        // The Tag keeps all three, empty ones included.
        QCOMPARE(::control<QPlainTextEdit>(w, "PanelPaciente_TXT", 9)->property("Tag").toString(),
                 principal + "¶" + oficina + "¶" + movil);
    }

    // Empty texts of the form are copied as they are.
    void formularioVacio()
    {
        m_pacientes.formulario = core::FormularioPaciente();
        APLwDocumentos w;
        w.proFormUI_PanelPaciente_Load("Sin Datos");
        // The " - " between date and age is written even when both are empty, so this row is not
        // blank, while its Tag, which holds the date alone, is.
        QCOMPARE(::control<QLabel>(w, "PanelPaciente_LBL", 6)->text(), QString(" - "));
        QCOMPARE(::control<QLabel>(w, "PanelPaciente_LBL", 6)->property("Tag").toString(),
                 QString());
        QCOMPARE(::control<QLabel>(w, "PanelPaciente_LBL", 1)->text(), QString());
        // Three empty phones still leave their two separators, so a split on ¶ gives three parts
        // whatever is filled in.
        QCOMPARE(::control<QPlainTextEdit>(w, "PanelPaciente_TXT", 9)->property("Tag").toString(),
                 QString("¶¶"));
    }

    void foto_data()
    {
        QTest::addColumn<bool>("conFoto");
        QTest::newRow("con foto") << true;
        QTest::newRow("sin foto") << false;
    }

    // Without a photo the data section starts right under the title section
    // and takes the photo's height too.
    void foto()
    {
        QFETCH(bool, conFoto);
        core::FormularioPaciente f = formularioCompleto();
        if (conFoto) {
            f.foto = QImage(300, 400, QImage::Format_RGB32);
            // A new QImage has undefined pixels; the fill gives it a known content.
            f.foto.fill(Qt::darkCyan);
        }
        m_pacientes.formulario = f;
        APLwDocumentos w;
        w.proFormUI_PanelPaciente_Load("Paciente Ejemplo");
        QCOMPARE(::control<QFrame>(w, "PanelPacienteSecccion2")->property("Tag").toString(),
                 conFoto ? QString("LOAD") : QString());
        // The window is not shown in this test, so isVisible would be false for everything in it.
        // isHidden tells whether the section itself was hidden.
        QCOMPARE(::control<QFrame>(w, "PanelPacienteSecccion2")->isHidden(), !conFoto);
        QCOMPARE(::control<QLabel>(w, "PanelPacienteIMG")->pixmap().isNull(), !conFoto);
        const QRect seccion3 = twips(::control<QFrame>(w, "PanelPacienteSecccion3"));
        const int arriba = D::kAltoSeccion1 + (conFoto ? D::kAltoSeccion2 : 0);
        QCOMPARE(seccion3.top(), arriba);
        // QRect::bottom() is top + height - 1, hence the - 1 on the panel's height: the section
        // reaches the panel's lower edge with or without a photo.
        QCOMPARE(seccion3.bottom(), twips(::control<QFrame>(w, "PanelPaciente")).height() - 1);
        // The rows' frame fills the data section.
        QCOMPARE(::control<QScrollArea>(w, "PanelPacienteINFO")->size(),
                 ::control<QFrame>(w, "PanelPacienteSecccion3")->size());
        if (conFoto)
            QVERIFY(::control<QFrame>(w, "PanelPacienteSecccion2")
                        ->isAncestorOf(::control<QLabel>(w, "PanelPacienteIMG")));
    }

    void nacimientoEntero_data()
    {
        QTest::addColumn<QSize>("pantalla");
        QTest::newRow("1366 × 768") << QSize(1366, 768);
        QTest::newRow("1600 × 900") << QSize(1600, 900);
    }

    // The birth date with an age in years and months is longer than the
    // panel is wide: the row shows it whole on a second line, inside the
    // panel, above the next row's title, on the clinics' screens.
    void nacimientoEntero()
    {
        QFETCH(QSize, pantalla);
        core::FormularioPaciente f = formularioCompleto();
        f.textos[7] = "02/02/1990";
        f.edad = "36 años y 10 meses de edad";
        m_pacientes.formulario = f;
        APLwDocumentos w;
        w.proFormUI_PanelPaciente_Load("Paciente Ejemplo");
        // The window gets 40 pixels less in height than the screen, so 1366 × 768 gives 1366 ×
        // 728. The size is set before showing, and the label is measured only once the window is
        // exposed, when its layout has its final width.
        w.setGeometry(QRect(QPoint(0, 0), pantalla - QSize(0, 40)));
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        QLabel *fila = ::control<QLabel>(w, "PanelPaciente_LBL", 6);
        const QString texto = "02/02/1990 - 36 años y 10 meses de edad";
        QCOMPARE(fila->text(), texto);
        const QRect tiene = fila->contentsRect();
        const QFontMetrics fm(fila->font());
        const int ajuste = fila->wordWrap() ? int(Qt::TextWordWrap) : 0;
        // A label cuts off what doesn't fit without telling, so the text is measured apart. The
        // rectangle is as wide as the label and 10000 high, which lets the wrapped text take the
        // lines it needs; without word wrap it stays on one line and fails on the width.
        const QRect necesita = fm.boundingRect(QRect(0, 0, tiene.width(), 10000), ajuste, texto);
        QVERIFY2(necesita.width() <= tiene.width() && necesita.height() <= tiene.height(),
                 qPrintable(QString("necesita %1 × %2, tiene %3 × %4")
                                .arg(necesita.width())
                                .arg(necesita.height())
                                .arg(tiene.width())
                                .arg(tiene.height())));
        // Where the text ends lies in what the rows' area shows.
        QWidget *vista = ::control<QScrollArea>(w, "PanelPacienteINFO")->viewport();
        // A label wider than the scroll area would pass the check above and still be cut, so the
        // end of the text is also mapped to the viewport.
        QVERIFY(fila->mapTo(vista, QPoint(necesita.width(), 0)).x() <= vista->width());
        // Both positions count from the parent, so this comparison needs the row and the next
        // title to share one.
        QVERIFY(fila->geometry().bottom() < ::control<QLabel>(w, "PanelPaciente_TTL", 7)->y());
    }

    // A window cleared for a new entry shows no patient.
    void limpiar()
    {
        core::FormularioPaciente f = formularioCompleto();
        // The photo makes section 2 visible before the clearing, so that finding it hidden
        // afterwards means something.
        f.foto = QImage(30, 40, QImage::Format_RGB32);
        m_pacientes.formulario = f;
        APLwDocumentos w;
        w.proFormUI_PanelPaciente_Load("Paciente Ejemplo");
        w.proFormUI_Limpiar();
        QCOMPARE(::control<QLabel>(w, "PanelPacienteTTL")->text(), QString());
        // Cleared is not the same as loaded with an empty form: row 6 is "" here and not " - ",
        // and the Tag of row 9 is "" and not "¶¶".
        for (int n = 1; n <= DatosPanelPaciente::kFilas; ++n)
            QCOMPARE(fila(w, n), QString());
        QCOMPARE(::control<QLabel>(w, "PanelPaciente_LBL", 6)->property("Tag").toString(),
                 QString());
        QCOMPARE(::control<QPlainTextEdit>(w, "PanelPaciente_TXT", 9)->property("Tag").toString(),
                 QString());
        QVERIFY(::control<QFrame>(w, "PanelPacienteSecccion2")->isHidden());
        // The data section moves back up under the title section, as when a patient without a
        // photo is loaded.
        QCOMPARE(twips(::control<QFrame>(w, "PanelPacienteSecccion3")).top(), D::kAltoSeccion1);
    }
};

// The class with Q_OBJECT is defined in this .cpp, so its moc file has to be included after it.
QTEST_MAIN(TstPanelPaciente)
#include "tst_panelpaciente.moc"
