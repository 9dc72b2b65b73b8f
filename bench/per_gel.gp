# Time per gel against the gels drawn, a line for each shape of world. script/bench runs it:
#   gnuplot -e "data='IN.dat'; output='OUT.svg'" bench/per_gel.gp
set encoding utf8
set terminal svg size 640,400 font "sans,12" background rgb "white"
set output output
set datafile separator "\t"
set title "Into a real window on the X server, drawn by Mesa"
set logscale x 10
set autoscale xfix
set offsets graph 0.05, graph 0.05, 0, 0
set xlabel "gels drawn (log scale)"
set ylabel "time per gel (µs)"
set yrange [0:*]
set grid
set key outside right top Left reverse samplen 2
plot for [i=0:*] data index i using 1:2 with linespoints linewidth 2 pointtype 7 \
  title columnheader(1)
