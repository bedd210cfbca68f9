#include "core/Servicios.h"
#include "data/Bd.h"
#include "data/Sesion.h"
#include "fixtures/ClinicaPrueba.h"
#include "patients/FormularioPAC.h"
#include "patients/Instalar.h"
#include "patients/ListasPaciente.h"
#include "patients/ModuloPAC.h"
#include "patients/ModuloPrueba.h"
#include "patients/VentanaFalsa.h"
#include "ui/BotonPlano.h"
#include "ui/Iconos.h"
#include "ui/Twips.h"

#include <QLineEdit>
#include <QListWidget>
#include <QTest>

#include <optional>

using namespace patients;

namespace
{

QStringList textos(const QVector<EntradaLista> &l)
{
    QStringList r;
    for (const EntradaLista &e : l)
        r << e.texto;
    return r;
}

// Reads the rows as the widget holds them, top to bottom, so comparisons cover what the form put
// on screen and not what the list class returned.
QStringList textosLista()
{
    QStringList r;
    for (int i = 0; i < form().listasLista()->count(); ++i)
        r << form().listasLista()->item(i)->text();
    return r;
}

} // namespace

class TstListas : public QObject
{
    Q_OBJECT

    ClinicaPrueba *m_clinica = nullptr;
    VentanaFalsa m_ventana;
    // Optional because the substitution must not begin until initTestCase has a clinic. It is
    // given the address of m_ventana and is declared after it, so it is destroyed first and never
    // outlives the window it points to.
    std::optional<core::Sustitucion<core::VentanaAPP>> m_enLugarDeLaVentana;

    bool ejecutar(const QString &sql, const QVariantList &v = {})
    {
        return m_clinica->ejecutar(sql, v);
    }

    // Starts from a reset session, so a value changed by one test does not reach the next;
    // entidadDaLaVinculacion, for instance, turns the last option off. It reads both connection
    // strings from m_clinica, so the clinic must exist before the first call.
    void sesion()
    {
        data::reiniciarSesion();
        data::Sesion &s = data::sesion();
        s.ZUVGLvUsuarioNombre = "Ana";
        s.ZUVGLvConexionDatos = m_clinica->cadenaDatos();
        s.ZUVGLvConexionReferencia = m_clinica->cadenaReferencia();
        s.ZUVGLvSesionFecha = QDate(2024, 3, 5);
        s.ZUVGLvPermisoPacientesCrear = true;
        s.ZUVGLvPermisoPacientesEditar = true;
        s.ZUVGLvPermisoOcupacionesCrear = true;
        s.ZUVGLvPredetPacienteVinculacionInt = true;
    }

    // The popup's entries for list item `n` with `texto` typed in it.
    QStringList abrir(int n, const QString &texto)
    {
        // An earlier pick leaves the item read-only, so it is unlocked before a new search text
        // goes in.
        form().itemLista(n)->setReadOnly(false);
        form().ponerTextoLista(n, texto);
        // Hiding and emptying the popup first means that whatever is found after the key press was
        // put there by that key press, not by a previous search.
        form().listas()->hide();
        form().listasLista()->clear();
        QTest::keyClick(form().itemLista(n), Qt::Key_Return);
        // The marker keeps a popup that stayed closed apart from one that opened with no rows:
        // telefonosDelPaciente expects the empty list, residenciaNecesitaTresLetras the marker.
        return !form().listas()->isHidden() ? textosLista() : QStringList{"<cerrada>"};
    }

    // Picks a row the way a user does, by making it current and pressing Return in the list. The
    // text must match exactly one row, including trailing spaces as in "Madre: ". A failed check
    // returns only from this helper; the calling test is marked as failed but runs on.
    void elegir(const QString &texto)
    {
        const QList<QListWidgetItem *> e = form().listasLista()->findItems(texto, Qt::MatchExactly);
        QVERIFY2(e.size() == 1, qPrintable(texto));
        form().listasLista()->setCurrentItem(e.first());
        QTest::keyClick(form().listasLista(), Qt::Key_Return);
    }

private Q_SLOTS:
    // The order matters: the clinic comes first because the seeding and sesion() use it, and the
    // module starts last, when window, rows and connection strings are all in place.
    void initTestCase()
    {
        // With the variable unset the path becomes "/ciudades.csv", so the run normally stops at
        // the next check with a clear message instead of failing later in the searches.
        const QString referencias = qEnvironmentVariable("CLINARA_REFERENCIAS");
        QVERIFY2(QFile::exists(referencias + "/ciudades.csv"), "no reference CSV files");
        m_clinica = new ClinicaPrueba(referencias);
        QVERIFY(m_clinica->valida());
        m_enLugarDeLaVentana.emplace(&m_ventana);
        m_ventana.alojar();
        QVERIFY(m_clinica->agregarPaciente("H1", "Ana Ruiz", "11"));
        QVERIFY(m_clinica->agregarPaciente("H2", "Beto Gil", "22"));
        QVERIFY(m_clinica->agregarPaciente("H3", "Carla Paz", "33"));
        // H1 gets both values, H2 below only Remitido, and H3 neither. listasGuardadas relies on
        // this: three distinct entries for Remitido, and one shared empty entry for the two
        // patients without EPS.
        QVERIFY(ejecutar("UPDATE Pacientes SET Remitido = ?, EPS = ? WHERE NoHistoria = ?",
                         {"Dr. Mora", "Sanitas", "H1"}));
        QVERIFY(
            ejecutar("UPDATE Pacientes SET Remitido = ? WHERE NoHistoria = ?", {"Amiga", "H2"}));
        QVERIFY(
            ejecutar("INSERT INTO Entidades (NoIdentificacion, Nombre, Activo) VALUES (?, ?, ?)",
                     {"900", "Compensar", true}));
        // An inactive payer, present only to show that list 17 leaves it out.
        QVERIFY(
            ejecutar("INSERT INTO Entidades (NoIdentificacion, Nombre, Activo) VALUES (?, ?, ?)",
                     {"901", "Cerrada", false}));
        QVERIFY(ejecutar("INSERT INTO Ocupaciones (Nombre) VALUES (?)", {"Médico"}));
        sesion();
        mod().proPAC_UI_Iniciar();
    }
    // The window's root goes before the clinic, the reverse of the setup order, so no form widget
    // is still alive when the database fixture is deleted. If setup stopped before creating the
    // clinic, the pointer is still null and delete does nothing.
    void cleanupTestCase()
    {
        m_ventana.raiz.reset();
        delete m_clinica;
    }
    // Qt Test calls this before each test function and also before each data row, so rows of the
    // same table do not see each other's fields or options.
    void init()
    {
        sesion();
        mod().fijarFormDatosProceso(0);
        mod().proPAC_FormDatos_Cambios(false);
        mod().proPAC_FormDatos_Nuevo();
        // Cleared last, so messages recorded while the new record was being prepared do not count
        // against the test.
        m_clinica->plataforma()->mensajes.clear();
    }

    // --- The lists --------------------------------------------------------------------

    void textoDeUnCodigo_data()
    {
        // Codes are positions counted from 1: in list 3 "Union Libre" is the sixth entry, hence
        // code 6.
        QTest::addColumn<int>("lista");
        QTest::addColumn<QString>("codigo");
        QTest::addColumn<QString>("texto");
        QTest::newRow("particular") << 18 << "4"
                                    << "Particular";
        QTest::newRow("otro") << 18 << "5"
                              << "Otro";
        QTest::newRow("eps vinculacion") << 20 << "1"
                                         << "Contributivo";
        QTest::newRow("pasaporte") << 1 << "3"
                                   << "Pasaporte";
        // List 1 has eight entries, so 9 falls just past its end and 0 just before its start; both
        // give an empty text.
        QTest::newRow("sin codigo 9") << 1 << "9"
                                      << "";
        QTest::newRow("sin codigo 0") << 1 << "0"
                                      << "";
        QTest::newRow("union libre") << 3 << "6"
                                     << "Union Libre";
        QTest::newRow("esposo") << 11 << "3"
                                << "Esposo (a)";
        QTest::newRow("femenino") << 2 << "2"
                                  << "Femenino";
        QTest::newRow("rural") << 9 << "2"
                               << "Rural";
        // List 4 has no entries of its own, so even code 1 finds nothing.
        QTest::newRow("ninguna lista") << 4 << "1"
                                       << "";
        // Payers are numbered by their row among the active ones in name order. "Compensar" comes
        // before "Particular", so it is 1; another active payer with an earlier name would shift
        // both codes.
        QTest::newRow("entidad por fila") << 17 << "1"
                                          << "Compensar";
    }
    void textoDeUnCodigo()
    {
        QFETCH(int, lista);
        QFETCH(QString, codigo);
        QFETCH(QString, texto);
        QCOMPARE(mod().proPAC_UI_ListasTEXTO(lista, codigo), texto);
    }

    void listasFijasCompletas()
    {
        // Default-built and never loaded: the fixed lists must be there without a database.
        const ListasPaciente l;
        QCOMPARE(textos(l.entradas(3)),
                 (QStringList{"Casado(a)", "Divorciado(a)", "No Aplica", "Separado(a)",
                              "Soltero(a)", "Union Libre", "Viudo(a)"}));
        QCOMPARE(l.entradas(1).size(), 8);
        QCOMPARE(l.entradas(1).last().texto, QString("Número único de identificación"));
        QCOMPARE(l.entradas(11).size(), 9);
        // Nothing stored before loading.
        QVERIFY(l.entradas(6).isEmpty());
        QVERIFY(l.entradas(17).isEmpty());
    }

    void listasGuardadas()
    {
        ListasPaciente l;
        QVERIFY(l.cargar(m_clinica->cadenaDatos()));
        // A NULL keeps its one empty entry; the order is the store's.
        const QStringList remitido = textos(l.entradas(6));
        // Two names plus the single empty entry. Only the relative order of the names is checked
        // below, because where the empty entry sorts depends on the store.
        QCOMPARE(remitido.size(), 3);
        QCOMPARE(remitido.count(QString()), 1);
        QVERIFY(remitido.contains("Dr. Mora"));
        QVERIFY(remitido.indexOf("Amiga") < remitido.indexOf("Dr. Mora"));
        // Two patients have no EPS here, yet one empty entry is expected: repeated values
        // collapse.
        QCOMPARE(textos(l.entradas(19)).count(QString()), 1);
        QVERIFY(textos(l.entradas(19)).contains("Sanitas"));
        // Only active payers, by name.
        QCOMPARE(textos(l.entradas(17)), (QStringList{"Compensar", "Particular"}));
        QCOMPARE(l.texto(17, "2"), QString("Particular"));
    }

    // A failed load must report false and fill the error, while the fixed lists still resolve
    // codes and the stored ones stay empty.
    void unFalloDeCargaDejaLasFijas()
    {
        ListasPaciente l;
        data::ErrorBd error;
        QVERIFY(!l.cargar("Provider=X;Data Source=No existe", &error));
        QVERIFY(error.hayError());
        QCOMPARE(l.texto(1, "3"), QString("Pasaporte"));
        QVERIFY(l.entradas(17).isEmpty());
    }

    void mostrarUnaListaSinResaltar()
    {
        mod().proPAC_UI_ListasMostrar(2);
        QCOMPARE(textosLista(), (QStringList{"Masculino", "Femenino"}));
        // No row may be preselected, not even the first; otherwise Return in a freshly opened list
        // would overwrite the item. enterSinFilaNoEscribe checks that side.
        QCOMPARE(form().listasLista()->currentRow(), -1);
        QVERIFY(form().listasLista()->selectedItems().isEmpty());
        // Asking for a list without entries must also remove the two rows left by list 2.
        mod().proPAC_UI_ListasMostrar(4);
        QCOMPARE(form().listasLista()->count(), 0);
    }

    void filasDeVeinticuatroPixeles()
    {
        // The 1 x 24 small-icon list sets the row height.
        mod().proPAC_UI_ListasMostrar(2);
        QListWidget *l = form().listasLista();
        QCOMPARE(l->iconSize(), QSize(1, 24));
        QCOMPARE(l->sizeHintForRow(0), 24);
        // The distance between two row tops would also expose spacing between rows, which the size
        // hint alone does not show.
        QCOMPARE(l->visualItemRect(l->item(1)).top() - l->visualItemRect(l->item(0)).top(), 24);
    }

    // --- Searches -----------------------------------------------------------------

    void lugares_data()
    {
        QTest::addColumn<QString>("texto");
        QTest::addColumn<QString>("entrada");
        QTest::addColumn<QString>("codigo");
        // Search ignores both case and accents: "bogota" has to reach "BOGOTÁ", and the full entry
        // with its code must come back unchanged.
        QTest::newRow("sin tilde") << "bogota"
                                   << "BOGOTÁ, D.C. (BOGOTÁ, D.C.)"
                                   << "1111001";
        QTest::newRow("con tilde") << "MEDELLÍN"
                                   << "MEDELLÍN (ANTIOQUIA)"
                                   << "0505001";
        QTest::newRow("minusculas") << "medellin"
                                    << "MEDELLÍN (ANTIOQUIA)"
                                    << "0505001";
    }
    void lugares()
    {
        QFETCH(QString, texto);
        QFETCH(QString, entrada);
        QFETCH(QString, codigo);
        const QVector<EntradaLista> l =
            ListasPaciente::lugares(m_clinica->cadenaReferencia(), texto);
        // A search may return several places, so the expected one is looked up instead of assuming
        // its position. The check that follows returns on failure, so the iterator is not
        // dereferenced at the end of the list.
        const auto e = std::find_if(l.cbegin(), l.cend(),
                                    [&](const EntradaLista &x) { return x.texto == entrada; });
        QVERIFY(e != l.cend());
        QCOMPARE(e->codigo, codigo);
    }

    void comodinesEscritosNoSonComodines()
    {
        // As a LIKE pattern "b_g" would match the start of "BOGOTÁ" and "%" would match every
        // place; empty results show that both are taken literally.
        QVERIFY(ListasPaciente::lugares(m_clinica->cadenaReferencia(), "b_g").isEmpty());
        QVERIFY(ListasPaciente::lugares(m_clinica->cadenaReferencia(), "%").isEmpty());
        // A lone quote would end an SQL string literal if pasted into the query. Creation is
        // turned off so that no "Crear" entry hides the empty result.
        QVERIFY(ListasPaciente::ocupaciones(m_clinica->cadenaDatos(), "'", false).isEmpty());
    }

    void ocupaciones_data()
    {
        QTest::addColumn<QString>("texto");
        QTest::addColumn<bool>("crear");
        QTest::addColumn<QStringList>("entradas");
        // Matching and offering creation follow different rules. "MÉDICO" equals the stored name
        // apart from case, so nothing is offered; "medico" still finds it, but lacks the accent
        // and therefore counts as a new name too.
        QTest::newRow("exacta en mayusculas") << "MÉDICO" << true << QStringList{"Médico"};
        QTest::newRow("sin tilde ofrece crear")
            << "medico" << true << QStringList{"Médico", "Crear 'Medico'"};
        QTest::newRow("nueva") << "fisio" << true << QStringList{"Crear 'Fisio'"};
        // Without the right to create, an unmatched text gives no entries at all.
        QTest::newRow("sin derecho") << "fisio" << false << QStringList{};
    }
    void ocupaciones()
    {
        QFETCH(QString, texto);
        QFETCH(bool, crear);
        QFETCH(QStringList, entradas);
        const QVector<EntradaLista> l =
            ListasPaciente::ocupaciones(m_clinica->cadenaDatos(), texto, crear);
        QCOMPARE(textos(l), entradas);
        // The creation entry comes last and carries a marker as its code, while a stored
        // occupation uses its own name as code. An empty result, as in the row without the right,
        // meets neither branch.
        if (!l.isEmpty() && l.last().texto.startsWith("Crear"))
            QCOMPARE(l.last().codigo, QString(kCrearOcupacion));
        else if (!l.isEmpty())
            QCOMPARE(l.first().codigo, QString("Médico"));
    }

    // --- List items -------------------------------------------------------------------

    void residenciaNecesitaTresLetras()
    {
        // Spaces do not count: " bo " is two letters once trimmed, one short of the three that
        // open the popup.
        QCOMPARE(abrir(8, " bo "), QStringList{"<cerrada>"});
        QCOMPARE(form().textoLista(8), QString("bo")); // trimmed
        QVERIFY(abrir(8, "bog").contains("BOGOTÁ, D.C. (BOGOTÁ, D.C.)"));
        elegir("BOGOTÁ, D.C. (BOGOTÁ, D.C.)");
        QLineEdit *item = form().itemLista(8);
        QCOMPARE(item->text(), QString("BOGOTÁ, D.C. (BOGOTÁ, D.C.)"));
        // The tag holds the code of the picked place. It is what tells a real pick from typed
        // text, and the read-only state keeps the two from drifting apart.
        QCOMPARE(FormularioPAC::tag(item), QString("1111001"));
        QVERIFY(item->isReadOnly());
        QVERIFY(!!form().listas()->isHidden());
        QVERIFY(mod().ModuloPAC_Form_ItemList_Validate(8));
        // Backspace lets the user type a new search.
        QTest::keyClick(item, Qt::Key_Backspace);
        QCOMPARE(item->text(), QString());
        QCOMPARE(FormularioPAC::tag(item), QString());
        QVERIFY(!item->isReadOnly());
        // Typed without picking, so the tag is still empty: validation refuses to leave the item
        // and marks its border.
        QTest::keyClicks(item, "cali");
        QVERIFY(!mod().ModuloPAC_Form_ItemList_Validate(8));
        QCOMPARE(FormularioPAC::color(form().bordeLista(8)), ui::ColorVB(5987062));
        // An empty item may be left; the birth place needs no pick.
        form().ponerTextoLista(8, "");
        QVERIFY(mod().ModuloPAC_Form_ItemList_Validate(8));
        form().ponerTextoLista(4, "cali");
        QVERIFY(mod().ModuloPAC_Form_ItemList_Validate(4));
    }

    void ocupacionCreadaConservaElTexto()
    {
        QCOMPARE(abrir(5, "fisio"), QStringList{"Crear 'Fisio'"});
        elegir("Crear 'Fisio'");
        // The item keeps the text as typed, neither the capitalised "Fisio" nor the entry's label.
        // The marker in the tag is what records that the occupation is to be created.
        QCOMPARE(form().textoLista(5), QString("fisio"));
        QCOMPARE(FormularioPAC::tag(form().itemLista(5)), QString(kCrearOcupacion));
        QVERIFY(form().itemLista(5)->isReadOnly());
    }

    void suprimirVaciaUnaListaFija()
    {
        QLineEdit *item = form().itemLista(2);
        // Delete empties a fixed list's item but leaves it read-only, unlike Backspace on the
        // searched item 8, which unlocks it for typing.
        item->setReadOnly(true);
        form().ponerTextoLista(2, "Femenino");
        QTest::keyClick(item, Qt::Key_Delete);
        QCOMPARE(item->text(), QString());
        QVERIFY(item->isReadOnly());
        // Read-only and empty: a click opens its list.
        QTest::mouseClick(item, Qt::LeftButton);
        QVERIFY(!form().listas()->isHidden());
        QCOMPARE(textosLista(), (QStringList{"Masculino", "Femenino"}));
    }

    void entidadDaLaVinculacion_data()
    {
        QTest::addColumn<bool>("opcion");
        QTest::addColumn<QString>("entidad");
        QTest::addColumn<QString>("vinculacion");
        // With the option on, picking "Particular" copies that word to item 18 and another payer
        // gives "Otro". With it off, item 18 keeps what it had.
        QTest::newRow("particular") << true << "Particular"
                                    << "Particular";
        QTest::newRow("otra") << true << "Compensar"
                              << "Otro";
        QTest::newRow("sin opcion") << false << "Compensar"
                                    << "Subsidiado";
    }
    void entidadDaLaVinculacion()
    {
        QFETCH(bool, opcion);
        QFETCH(QString, entidad);
        QFETCH(QString, vinculacion);
        data::sesion().ZUVGLvPredetPacienteVinculacionInt = opcion;
        // A starting value that neither automatic result uses, so an untouched item can be told
        // from a rewritten one.
        form().ponerTextoLista(18, "Subsidiado");
        form().ponerTextoLista(17, "");
        QTest::keyClick(form().itemLista(17), Qt::Key_F4);
        elegir(entidad);
        QCOMPARE(form().textoLista(17), entidad);
        QCOMPARE(form().textoLista(18), vinculacion);
    }

    void personasDelContacto()
    {
        // Upper case on purpose: the entry and the text written from it must read "Ana Ruiz".
        form().encabezado()->setText("ANA RUIZ");
        form().ponerTextoLista(10, "Beto");
        form().ponerTextoLista(13, "Sin acompañante");
        form().ponerTextoLista(15, "");
        form().ponerTextoLista(16, "Juan");
        // The rows are built from the heading and items 10, 15 and 16. A person without a name
        // still gets a row, as "Madre: " shows, and the "Sin acompañante" in item 13 adds none.
        QCOMPARE(abrir(7, "x"), (QStringList{"Paciente: Ana Ruiz", "Responsable: Beto",
                                             "Madre: ", "Padre: Juan"}));
        elegir("Paciente: Ana Ruiz");
        // Only the part after the label is written to the item.
        QCOMPARE(form().textoLista(7), QString("Ana Ruiz"));
        QCOMPARE(abrir(13, "x").first(), QString("Sin acompañante"));
        elegir("Sin acompañante");
        QCOMPARE(form().textoLista(13), QString("Sin acompañante"));
        abrir(10, "x");
        // Nothing follows this label, so the pick replaces the "x" just typed with an empty text.
        elegir("Madre: ");
        QCOMPARE(form().textoLista(10), QString());
    }

    void telefonosDelPaciente()
    {
        for (int t = 8; t <= 11; ++t)
            form().ponerTexto(t, "");
        // With all four phone fields blank the popup still opens, only without rows.
        QCOMPARE(abrir(12, ""), QStringList{});
        // Fields 8 and 10 stay blank and are skipped; 9 is trimmed and comes before 11, following
        // field order.
        form().ponerTexto(9, " 601 222 ");
        form().ponerTexto(11, "300");
        QCOMPARE(abrir(14, ""), (QStringList{"601 222", "300"}));
    }

    void enterSinFilaNoEscribe()
    {
        // The item already holds an entry of this list, and opening it must still not select that
        // row. Return then has nothing to write, and Escape closes the popup.
        form().ponerTextoLista(9, "Urbana");
        QTest::keyClick(form().itemLista(9), Qt::Key_F4);
        QCOMPARE(form().listasLista()->currentRow(), -1);
        QTest::keyClick(form().listasLista(), Qt::Key_Return);
        QCOMPARE(form().textoLista(9), QString("Urbana"));
        QTest::keyClick(form().listasLista(), Qt::Key_Escape);
        QVERIFY(!!form().listas()->isHidden());
    }

    void geometriaDelMarco()
    {
        QTest::keyClick(form().itemLista(9), Qt::Key_F4);
        // The width goes to twips and back, as the expected sizes are stated in twips; comparing
        // raw pixels could differ by rounding. The inner list is 45 twips narrower and 30 shorter
        // than its frame.
        const int w = ui::Twips::dePixeles(form().bordeLista(9)->width());
        QCOMPARE(form().listas()->width(), ui::Twips::aPixeles(w));
        QCOMPARE(form().listas()->height(), ui::Twips::aPixeles(2505));
        QCOMPARE(form().listasLista()->width(), ui::Twips::aPixeles(w - 45));
        QCOMPARE(form().listasLista()->height(), ui::Twips::aPixeles(2475));
        // The border and the popup have different parents' coordinates, so the corner is mapped
        // into those of the popup's parent before comparing. The popup starts 15 twips below the
        // border's bottom edge.
        const QPoint esquina =
            form().bordeLista(9)->mapTo(form().listas()->parentWidget(), QPoint(0, 0));
        QCOMPARE(form().listas()->x(), esquina.x());
        QCOMPARE(form().listas()->y(),
                 esquina.y() + form().bordeLista(9)->height() + ui::Twips::aPixeles(15));
    }

    // --- Focus looks ------------------------------------------------------------------

    void elBotonDeLaListaSigueAlFoco()
    {
        // Keyboard focus is given only to widgets of the active window, so without this wait the
        // hasFocus checks below would time out.
        QWidget *ventana = form().window();
        ventana->show();
        ventana->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(ventana));
        const QImage normal = ui::Iconos::imagen("ico16x16", "icoDown").toImage();
        const QImage foco = ui::Iconos::imagen("ico16x16", "icoDownFocus").toImage();
        // If both icons loaded as the same image, or as nothing, the later comparisons could not
        // tell the two looks apart.
        QVERIFY(normal != foco);
        const auto dibujo = [](int n) { return form().botonLista(n)->imagen().toImage(); };

        form().itemLista(2)->setFocus();
        QTRY_VERIFY(form().itemLista(2)->hasFocus());
        QCOMPARE(dibujo(2), foco);
        QCOMPARE(dibujo(3), normal);
        form().itemLista(3)->setFocus();
        QTRY_VERIFY(form().itemLista(3)->hasFocus());
        QCOMPARE(dibujo(2), normal);
        QCOMPARE(dibujo(3), foco);

        // Into the item's own pick list the button keeps its focused look,
        // and leaving the list gives the normal one back.
        mod().ModuloPAC_Form_ItemListBoton_Click(3);
        form().listasLista()->setFocus();
        QTRY_VERIFY(form().listasLista()->hasFocus());
        QCOMPARE(dibujo(3), foco);
        QCOMPARE(FormularioPAC::color(form().bordeLista(3)), ui::ColorVB(12431016));
        // Focus goes to a control outside the list item, which must restore button and border and
        // also close the popup.
        form().itemTexto(4)->setFocus();
        QTRY_VERIFY(form().itemTexto(4)->hasFocus());
        QCOMPARE(dibujo(3), normal);
        QCOMPARE(FormularioPAC::color(form().bordeLista(3)), ui::ColorVB(14737632));
        QVERIFY(form().listas()->isHidden());
        ventana->hide();
    }

    // Straight from one list item, or from the pick list it opened, into
    // another item's drop-down: the first looks left, only the second
    // looks focused.
    void otroDesplegableDejaElItem_data()
    {
        QTest::addColumn<bool>("desdeSuLista");
        QTest::newRow("desde el item") << false;
        QTest::newRow("desde su lista abierta") << true;
    }
    void otroDesplegableDejaElItem()
    {
        QFETCH(bool, desdeSuLista);
        QWidget *ventana = form().window();
        ventana->show();
        QApplication::setActiveWindow(ventana);
        QVERIFY(QTest::qWaitForWindowActive(ventana));
        const QImage normal = ui::Iconos::imagen("ico16x16", "icoDown").toImage();
        const QImage foco = ui::Iconos::imagen("ico16x16", "icoDownFocus").toImage();
        const auto dibujo = [](int n) { return form().botonLista(n)->imagen().toImage(); };
        const auto borde = [](int n) { return FormularioPAC::color(form().bordeLista(n)); };

        // Reached with Tab; F4 opens its list.
        QLineEdit *item2 = form().itemLista(2);
        item2->setFocus(Qt::TabFocusReason);
        QTRY_VERIFY(item2->hasFocus());
        // In the second row focus already sits in the pick list when the other button is pressed,
        // so the item being left is no longer the focused widget.
        if (desdeSuLista) {
            QTest::keyClick(item2, Qt::Key_F4);
            QTRY_VERIFY(form().listasLista()->hasFocus());
        }
        QCOMPARE(dibujo(2), foco);
        ui::BotonPlano *boton3 = form().botonLista(3);
        // A real click on the button, not a direct call to its handler, so that the focus changes
        // and the click arrive through Qt's event handling.
        QTest::mouseClick(boton3, Qt::LeftButton, {}, boton3->rect().center());
        QTRY_VERIFY(form().listasLista()->hasFocus());
        // Leaving item 2 closes its list, but that must not also close the one just opened for
        // item 3.
        QVERIFY(!form().listas()->isHidden());
        QCOMPARE(dibujo(2), normal);
        QCOMPARE(borde(2), ui::ColorVB(14737632));
        QCOMPARE(dibujo(3), foco);
        QCOMPARE(borde(3), ui::ColorVB(12431016));
        // Closes the popup before the window is hidden, so the next data row does not begin with
        // an open list.
        QTest::keyClick(form().listasLista(), Qt::Key_Escape);
        ventana->hide();
    }
};

// Supplies a main with the application object that widgets need. The moc include after it is
// required because the Q_OBJECT class is declared in a source file, not a header.
QTEST_MAIN(TstListas)
#include "tst_listas.moc"
